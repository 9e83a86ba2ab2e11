#include "cli/command_arguments.h"
#include "cli/commands.h"
#include "cli/option_parser.h"
#include "removal/admin_batch.h"
#include "removal/remover.h"

namespace {

const QString stampFormat = QStringLiteral("yyyy-MM-dd HH.mm.ss");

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
    if (!appleScript && !options.flags.contains(QStringLiteral("--macos"))) {
        const Remover remover(context.places, {}, [now] { return now; });
        context.out << remover.administratorCommandLine(urls, mode) << '\n';
        return 0;
    }
    const QString script =
        AdminBatch::adminCommand(context.places.home, urls, mode, AdminBatch::removalStamp(now));
    context.out << (appleScript ? AdminBatch::appleScript(script) : script) << '\n';
    return 0;
}
