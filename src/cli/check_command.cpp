#include "cli/command_arguments.h"
#include "cli/commands.h"
#include "cli/option_parser.h"
#include "removal/safety_guard.h"

#include <QJsonArray>
#include <QJsonObject>

int checkCommand(const CliContext& context, const QStringList& arguments) {
    const std::optional<ParsedOptions> options =
        commandArguments(context, arguments, {}, Positionals::atLeastOne,
                         QStringLiteral("check needs at least one path"));
    if (!options)
        return CliContext::errorStatus;
    const QStringList& paths = options->positionals;

    // Each path is judged exactly as written: a relative one is refused, as it would be in
    // a removal.
    const SafetyGuard guard(context.places);
    bool allAccepted = true;
    QJsonArray verdicts;
    for (const QString& path : paths) {
        const auto refusal = guard.refusal(FilePath(path));
        allAccepted = allAccepted && !refusal;
        if (context.json)
            verdicts.append(QJsonObject{
                {"path", path}, {"refusal", refusal ? QJsonValue(*refusal) : QJsonValue()}});
        else if (refusal)
            context.out << "refused: " << *refusal << '\t' << path << '\n';
        else
            context.out << "ok\t" << path << '\n';
    }
    if (context.json)
        context.printJson(verdicts);
    return allAccepted ? 0 : 1;
}
