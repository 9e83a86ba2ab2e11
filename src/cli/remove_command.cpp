#include "base/byte_count.h"
#include "catalogue/app_discovery.h"
#include "cli/command_arguments.h"
#include "cli/commands.h"
#include "cli/option_parser.h"
#include "cli/removal_report_output.h"
#include "model/load_app_list.h"
#include "platform/file_system.h"
#include "platform/own_bundle.h"
#include "platform/terminal.h"
#include "removal/remover.h"
#include "removal/safety_guard.h"
#include "scan/disk_size.h"

namespace {

// A path counts as the application only when it is a bundle (a folder holding
// Contents/Info.plist): a cache folder that merely ends in ".app" is an item like any other
// and is not reached through a link. A bundle of the system's or Ornivex's own is never
// removed, as `uninstall` never offers it.
std::optional<QString> applicationRefusal(const AppInfo& app) {
    if (isListable(app, Platform::ownBundleIdentifier()))
        return std::nullopt;
    return QStringLiteral(
        "Blocked by safety rules: the application belongs to the system or to Ornivex");
}

bool isBundle(const FilePath& url) {
    return SafetyGuard::isApplicationBundle(url) &&
           FileSystem::isRealDirectory(url.appending(QStringLiteral("Contents")).path()) &&
           FileSystem::itemExists(url.appending(QStringLiteral("Contents/Info.plist")).path());
}

// The items as the window would hand them over: measured, and with the identity of what is
// there now, before the question is asked; what stands there afterwards is not touched.
QList<Leftover> itemsAt(const QStringList& paths) {
    QList<FilePath> urls;
    for (const QString& path : paths)
        urls.append(FilePath(path));
    const QList<qint64> sizes = DiskSize::ofEach(urls);
    QList<Leftover> items;
    for (qsizetype i = 0; i < urls.size(); ++i) {
        Leftover item;
        item.url = urls[i];
        item.size = sizes[i];
        item.isApplicationBundle = isBundle(urls[i]);
        item.category =
            item.isApplicationBundle ? LeftoverCategory::application : LeftoverCategory::caches;
        if (const std::optional<ItemStatus> status = FileSystem::statusOf(urls[i].path()))
            item.identity = status->identity;
        items.append(item);
    }
    return items;
}

// Splits off the bundles that are never removed, failed with the reason why.
QList<RemovalReport::Item> takeProtectedBundles(QList<Leftover>& items) {
    QList<RemovalReport::Item> refused;
    QList<Leftover> kept;
    for (const Leftover& item : std::as_const(items)) {
        const std::optional<AppInfo> app =
            item.isApplicationBundle ? AppDiscovery::info(item.url) : std::nullopt;
        const std::optional<QString> refusal = app ? applicationRefusal(*app) : std::nullopt;
        if (refusal)
            refused.append(
                RemovalReport::Item::failed(item.url, *refusal, item.size, item.category));
        else
            kept.append(item);
    }
    items = kept;
    return refused;
}

QString question(const QList<Leftover>& items, Remover::Mode mode) {
    qint64 bytes = 0;
    for (const Leftover& item : items)
        bytes += item.size;
    const QString what = QStringLiteral("%1 %2 (%3)")
                             .arg(QString::number(items.size()),
                                  items.size() == 1 ? u"item" : u"items", ByteCount::text(bytes));
    return mode == Remover::Mode::permanent ? QStringLiteral("Delete %1 permanently?").arg(what)
                                            : QStringLiteral("Move %1 to the Trash?").arg(what);
}

} // namespace

const QList<Option> removeOptions{{"--permanent", false}, {"--no-admin", false}, {"--yes", false}};

int removeCommand(const CliContext& context, const QStringList& arguments) {
    const std::optional<ParsedOptions> parsed =
        commandArguments(context, arguments, removeOptions, Positionals::atLeastOne,
                         QStringLiteral("remove needs at least one path"));
    if (!parsed)
        return CliContext::errorStatus;
    const ParsedOptions& options = *parsed;

    const Remover::Mode mode = options.flags.contains(QStringLiteral("--permanent"))
                                   ? Remover::Mode::permanent
                                   : Remover::Mode::trash;
    // Sizes are measured before anything goes; paths are judged exactly as written.
    QList<Leftover> items = itemsAt(options.positionals);
    const QList<RemovalReport::Item> refused = takeProtectedBundles(items);
    if (!options.flags.contains(QStringLiteral("--yes"))) {
        if (!Platform::standardInputIsTerminal())
            return context.usageError(
                QStringLiteral("remove asks first; pass --yes when standard input is no terminal"));
        if (!confirmOnTerminal(question(items, mode))) {
            context.err << "ornivex-cli: nothing removed\n";
            return 1;
        }
    }

    const Remover remover(context.places);
    RemovalReport report = remover.remove(
        items, {.mode = mode,
                .allowAdministrator = !options.flags.contains(QStringLiteral("--no-admin")),
                .stopsLaunchJobs = true});
    report.items = refused + report.items;
    printRemovalReport(context.out, report, context.json);
    return report.failed().isEmpty() ? 0 : 1;
}
