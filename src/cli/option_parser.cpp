#include "cli/option_parser.h"

#include <algorithm>

std::variant<ParsedOptions, QString> parseOptions(const QStringList& arguments,
                                                  const QList<OptionSpec>& specs,
                                                  bool stopAtFirstPositional) {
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
        const auto spec =
            std::find_if(specs.cbegin(), specs.cend(),
                         [&argument](const OptionSpec& s) { return s.name == argument; });
        if (spec == specs.cend())
            return QStringLiteral("unknown option %1").arg(argument);
        if (!spec->takesValue) {
            parsed.flags.insert(spec->name);
            continue;
        }
        if (i + 1 >= arguments.size())
            return QStringLiteral("option %1 needs a value").arg(argument);
        parsed.values.insert(spec->name, arguments[++i]);
    }
    return parsed;
}
