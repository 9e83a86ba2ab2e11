#include "cli/command_arguments.h"
#include "cli/commands.h"
#include "cli/option_parser.h"
#include "removal/admin_batch.h"
#include "removal/remover.h"

#include <QJsonObject>

namespace {

const QString stampFormat = QStringLiteral("yyyy-MM-dd HH.mm.ss");

// The text as it is, or {"kind", "command"} in JSON, "kind" being pkexec, shell or
// applescript.
int printCommand(const CliContext& context, QStringView kind, const QString& command) {
    if (context.json)
        context.printJson(QJsonObject{{"kind", kind.toString()}, {"command", command}});
    else
        context.out << command << '\n';
    return 0;
}

} // namespace

const QList<Option> adminScriptOptions{
    {"--permanent", false}, {"--stamp", true}, {"--macos", false}, {"--applescript", false}};

int adminScriptCommand(const CliContext& context, const QStringList& arguments) {
    const std::optional<ParsedOptions> parsed =
        commandArguments(context, arguments, adminScriptOptions, Positionals::atLeastOne,
                         QStringLiteral("admin-script needs at least one path"));
    if (!parsed)
        return CliContext::errorStatus;
    const ParsedOptions& options = *parsed;

    QList<FilePath> urls;
    for (const QString& path : options.positionals)
        urls.append(absoluteUrl(path));
    const Remover::Mode mode = options.flags.contains(QStringLiteral("--permanent"))
                                   ? Remover::Mode::permanent
                                   : Remover::Mode::trash;
    QDateTime now = QDateTime::currentDateTime();
    if (options.values.contains(QStringLiteral("--stamp"))) {
        now = QDateTime::fromString(options.values.value(QStringLiteral("--stamp")), stampFormat);
        if (!now.isValid())
            return context.usageError(
                QStringLiteral("--stamp takes a time as %1").arg(stampFormat));
    }
    const bool appleScript = options.flags.contains(QStringLiteral("--applescript"));
    const bool macos = options.flags.contains(QStringLiteral("--macos"));
    if (appleScript && macos)
        return context.usageError(
            QStringLiteral("admin-script takes --macos or --applescript, not both"));
    if (!appleScript && !macos) {
        const Remover remover(context.places, {}, [now] { return now; });
        return printCommand(context, u"pkexec", remover.administratorCommandLine(urls, mode));
    }
    const QString script =
        AdminBatch::adminCommand(context.places.home, urls, mode, AdminBatch::removalStamp(now));
    return appleScript ? printCommand(context, u"applescript", AdminBatch::appleScript(script))
                       : printCommand(context, u"shell", script);
}
