#include "cli/option_parser.h"

#include <algorithm>

std::variant<ParsedOptions, QString>
parseOptions(const QStringList& arguments, const QList<Option>& known, bool stopAtFirstPositional) {
    ParsedOptions parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--") {
            parsed.positionals += arguments.mid(i + 1);
            break;
        }
        if (!argument.startsWith(u'-') || argument == u"-") {
            if (stopAtFirstPositional) {
                parsed.positionals += arguments.mid(i);
                break;
            }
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
        if (i + 1 >= arguments.size())
            return QStringLiteral("option %1 needs a value").arg(argument);
        parsed.values.insert(option->name, arguments[++i]);
    }
    return parsed;
}
