/*
 * Checks a command's words in two steps: the options must parse, then the number of positionals
 * must fit. The first step that fails gives nothing, so a caller that gets a value can use its
 * positionals without counting them again.
 */
#include "cli/command_arguments.h"

namespace {

bool fits(qsizetype count, Positionals positionals) {
    switch (positionals) {
    case Positionals::none:
        return count == 0;
    case Positionals::exactlyOne:
        return count == 1;
    case Positionals::atLeastOne:
        return count >= 1;
    case Positionals::any:
        return true;
    }
    // Reached only by a value outside the enum, which is then refused.
    return false;
}

} // namespace

std::optional<ParsedOptions> commandArguments(const CliContext& context,
                                              const QStringList& arguments,
                                              const QList<Option>& options, Positionals positionals,
                                              const QString& whenWrong) {
    auto parsed = parseOptions(arguments, options);
    if (const QString* message = std::get_if<QString>(&parsed)) {
        context.usageError(*message);
        return std::nullopt;
    }
    if (!fits(std::get<ParsedOptions>(parsed).positionals.size(), positionals)) {
        context.usageError(whenWrong);
        return std::nullopt;
    }
    return std::move(std::get<ParsedOptions>(parsed));
}
