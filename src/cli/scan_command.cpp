#include "base/byte_count.h"
#include "catalogue/app_discovery.h"
#include "cli/commands.h"
#include "cli/json_records.h"
#include "cli/option_parser.h"
#include "model/display_path.h"
#include "model/leftover_group.h"
#include "model/load_app_list.h"
#include "model/scan_app.h"
#include "platform/own_bundle.h"

#include <QJsonArray>

#include <variant>

namespace {

// The application an argument names: a bundle path when it looks like one, otherwise the
// first listed application of exactly that name. A failure is the message to show.
std::variant<AppInfo, QString> resolveApp(const QString& argument, const QList<AppInfo>& listed) {
    if (argument.contains(u'/') || argument.endsWith(QStringLiteral(".app"))) {
        const auto app = AppDiscovery::info(absoluteUrl(argument));
        if (!app)
            return QStringLiteral("%1 is no application bundle").arg(argument);
        if (!isListable(*app, Platform::ownBundleIdentifier()))
            return QStringLiteral("%1 belongs to the system or to Ornivex and is never scanned")
                .arg(argument);
        return *app;
    }
    for (const AppInfo& app : listed) {
        if (app.name == argument)
            return app;
    }
    return QStringLiteral("no listed application is named \"%1\"").arg(argument);
}

void printPlain(const CliContext& context, const AppInfo& app, const QList<Leftover>& items) {
    QTextStream& out = context.out;
    out << app.name << "  " << app.bundleID.value_or(QStringLiteral("(no bundle identifier)"))
        << "  " << displayPath(app.url, context.home, context.root) << '\n';
    qint64 recommendedSize = 0;
    qsizetype recommended = 0;
    for (const LeftoverGroup& group : groupedByCategory(items)) {
        out << '\n' << title(group.category) << '\n';
        for (const Leftover& item : group.items) {
            out << (item.isRecommended() ? "  [x] " : "  [ ] ")
                << ByteCount::text(item.size).rightJustified(10) << "  "
                << displayPath(item.url, context.home, context.root) << "  (" << item.explanation()
                << ")\n";
            if (item.isRecommended()) {
                ++recommended;
                recommendedSize += item.size;
            }
        }
    }
    out << '\n'
        << items.size() << (items.size() == 1 ? " item" : " items") << ", " << recommended
        << " checked by default (" << ByteCount::text(recommendedSize) << ")\n";
}

} // namespace

int scanCommand(const CliContext& context, const QStringList& arguments) {
    const auto parsed = parseOptions(arguments, {{"--no-sizes", false}, {"--exact", false}});
    if (const QString* message = std::get_if<QString>(&parsed))
        return context.usageError(*message);
    const ParsedOptions& options = std::get<ParsedOptions>(parsed);
    if (options.positionals.size() != 1)
        return context.usageError(QStringLiteral("scan takes exactly one application"));

    const QList<AppInfo> listed =
        loadAppList(context.home, context.root, {}, Platform::ownBundleIdentifier());
    const auto resolved = resolveApp(options.positionals.first(), listed);
    if (const QString* message = std::get_if<QString>(&resolved))
        return context.failure(*message);
    const AppInfo& app = std::get<AppInfo>(resolved);

    QList<AppInfo> others;
    for (const AppInfo& other : listed) {
        if (other.id() != app.id())
            others.append(other);
    }
    const bool computeSizes = !options.flags.contains(QStringLiteral("--no-sizes"));
    const LeftoverSearch search = options.flags.contains(QStringLiteral("--exact"))
                                      ? LeftoverSearch::exact
                                      : LeftoverSearch::withRelated;
    const AppScan scan = scanApp(app, others, context.home, context.root, computeSizes, search);

    if (!context.json) {
        printPlain(context, app, scan.items);
        return 0;
    }
    QJsonObject appObject = toJson(app);
    appObject.insert(QStringLiteral("identity"), toJson(scan.identity));
    QJsonArray items;
    for (const Leftover& item : scan.items)
        items.append(toJson(item));
    context.printJson(QJsonObject{{"app", appObject}, {"items", items}});
    return 0;
}
