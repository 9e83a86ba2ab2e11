#include "cli/option_parser.h"

#include <algorithm>

QStringList ParsedOptions::arguments() const {
    QStringList arguments(flags.cbegin(), flags.cend());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        arguments << it.key() << it.value();
    if (!positionals.isEmpty())
        arguments << QStringLiteral("--") << positionals;
    return arguments;
}

std::variant<ParsedOptions, QString> parseOptions(const QStringList& arguments,
                                                  const QList<Option>& known) {
    ParsedOptions parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--") {
            parsed.positionals += arguments.mid(i + 1);
            break;
        }
        if (!argument.startsWith(u'-') || argument == u"-") {
            parsed.positionals.append(argument);
            continue;
        }
        const auto option =
            std::find_if(known.cbegin(), known.cend(), [&argument](const Option& candidate) {
                return candidate.name == argument;
            });
        if (option == known.cend())
            return QStringLiteral("unknown option %1").arg(argument);
        if (!option->takesValue) {
            parsed.flags.insert(option->name);
            continue;
        }
        // An empty value would quietly mean the current folder, or nothing at all.
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            return QStringLiteral("option %1 needs a value").arg(argument);
        parsed.values.insert(option->name, arguments[++i]);
    }
    return parsed;
}
