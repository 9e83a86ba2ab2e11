/*
 * Sorts arguments into flags, options with values and positionals in one pass from left to right.
 * The first unknown or malformed option ends the pass with a usage error, and no partial result is
 * returned.
 */
#include "cli/option_parser.h"

#include <algorithm>

// For an option given twice this is the last value, since each insert replaces the one before.
std::optional<QString> ParsedOptions::value(QStringView option) const {
    const auto found = values.constFind(option.toString());
    return found == values.constEnd() ? std::nullopt : std::optional(*found);
}

CliResult<ParsedOptions> parseOptions(const QStringList& arguments, const QList<Option>& known) {
    ParsedOptions parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--") {
            parsed.positionals += arguments.mid(i + 1);
            break;
        }
        // A lone "-" is a positional, and so is an empty argument, as it does not start with a
        // dash.
        if (!argument.startsWith(u'-') || argument == u"-") {
            parsed.positionals.append(argument);
            continue;
        }
        // --name=value is the same as --name value.
        const qsizetype equals = argument.startsWith(u"--") ? argument.indexOf(u'=') : -1;
        // Only the first "=" splits: for --root=/a=b equals is 6, the name is --root and the value
        // /a=b.
        const QString name = equals < 0 ? argument : argument.left(equals);
        const auto option =
            std::find_if(known.cbegin(), known.cend(),
                         [&name](const Option& candidate) { return candidate.name == name; });
        if (option == known.cend())
            return CliError::usage(QStringLiteral("unknown option %1").arg(name));
        if (!option->takesValue) {
            if (equals >= 0)
                return CliError::usage(QStringLiteral("option %1 takes no value").arg(name));
            parsed.flags.insert(option->name);
            continue;
        }
        if (equals >= 0) {
            const QString value = argument.mid(equals + 1);
            if (value.isEmpty())
                return CliError::usage(QStringLiteral("option %1 needs a value").arg(name));
            parsed.values.insert(option->name, value);
            continue;
        }
        // An empty value would quietly mean the current folder, or nothing at all.
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            return CliError::usage(QStringLiteral("option %1 needs a value").arg(argument));
        // Stepping over the value keeps it from being read as an option: if --root takes a value,
        // "--root --json" makes "--json" that value.
        parsed.values.insert(option->name, arguments[++i]);
    }
    return parsed;
}
