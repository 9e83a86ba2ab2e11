#include "base/byte_count.h"
#include "cli/command_arguments.h"
#include "cli/commands.h"
#include "cli/json_records.h"
#include "cli/option_parser.h"
#include "cli/text_field.h"
#include "model/app_selection.h"
#include "model/display_path.h"
#include "model/leftover_group.h"
#include "model/load_app_list.h"
#include "model/scan_app.h"
#include "model/scan_catalogue.h"
#include "platform/own_bundle.h"

#include <QDir>
#include <QJsonArray>

#include <variant>

namespace {

// Without sizes measured, no size is shown rather than a false "Zero KB".
void printPlain(const CliContext& context, const AppInfo& app, const QList<Leftover>& items,
                bool hasSizes) {
    QTextStream& out = context.out;
    out << escapedField(app.name) << "  "
        << escapedField(app.bundleID.value_or(QStringLiteral("(no bundle identifier)"))) << "  "
        << escapedField(displayPath(app.url, context.places.home, context.places.root)) << '\n';
    for (const LeftoverGroup& group : groupedByCategory(items)) {
        out << '\n' << title(group.category) << '\n';
        for (const Leftover& item : group.items) {
            out << (item.isRecommended() ? "  [x] " : "  [ ] ");
            if (hasSizes)
                out << ByteCount::text(item.size).rightJustified(10) << "  ";
            out << escapedField(displayPath(item.url, context.places.home, context.places.root))
                << "  (" << escapedField(item.explanation()) << ")\n";
        }
    }
    const QList<Leftover> recommended = itemsWithIDs(items, recommendedIDs(items));
    out << '\n'
        << items.size() << (items.size() == 1 ? " item" : " items") << ", " << recommended.size()
        << " checked by default";
    if (hasSizes)
        out << " (" << ByteCount::text(totalSize(recommended)) << ')';
    out << '\n';
}

QJsonObject scanRecord(const AppInfo& app, const AppScan& scan, bool hasSizes) {
    QJsonObject appObject = toJson(app);
    appObject.insert(QStringLiteral("identity"), toJson(scan.identity));
    QJsonArray items;
    for (const Leftover& item : scan.items)
        items.append(toJson(item, hasSizes));
    return QJsonObject{{"app", appObject}, {"items", items}};
}

// Every listed application, from one pass over the scan locations.
int scanAll(const CliContext& context, const QList<AppInfo>& listed, bool computeSizes,
            LeftoverSearch search) {
    const QList<AppScan> scans = scanCatalogue(listed, context.places, computeSizes, search);
    if (!context.json) {
        for (qsizetype index = 0; index < listed.size(); ++index) {
            if (index > 0)
                context.out << '\n';
            printPlain(context, listed[index], scans[index].items, computeSizes);
        }
        return 0;
    }
    QJsonArray records;
    for (qsizetype index = 0; index < listed.size(); ++index)
        records.append(scanRecord(listed[index], scans[index], computeSizes));
    context.printJson(records);
    return 0;
}

} // namespace

const QList<Option> scanOptions{{"--no-sizes", false}, {"--exact", false}, {"--all", false}};

int scanCommand(const CliContext& context, const QStringList& arguments) {
    const std::optional<ParsedOptions> parsed =
        commandArguments(context, arguments, scanOptions, Positionals::any, QString());
    if (!parsed)
        return CliContext::errorStatus;
    const ParsedOptions& options = *parsed;
    const bool all = options.flags.contains(QStringLiteral("--all"));
    if (options.positionals.size() != (all ? 0 : 1)) {
        context.usageError(all ? QStringLiteral("scan --all takes no application")
                               : QStringLiteral("scan takes exactly one application"));
        return CliContext::errorStatus;
    }

    const QList<AppInfo> listed = loadAppList(context.places, {}, Platform::ownBundleIdentifier());
    const bool computeSizes = !options.flags.contains(QStringLiteral("--no-sizes"));
    const LeftoverSearch search = options.flags.contains(QStringLiteral("--exact"))
                                      ? LeftoverSearch::exact
                                      : LeftoverSearch::withRelated;
    if (all)
        return scanAll(context, listed, computeSizes, search);
    const auto resolved =
        resolveAppArgument(options.positionals.first(), listed, Platform::ownBundleIdentifier(),
                           FilePath(QDir::currentPath()));
    if (const QString* message = std::get_if<QString>(&resolved))
        return context.failure(*message);
    const AppInfo& app = std::get<AppInfo>(resolved);

    const AppScan scan = scanApp(app, otherApps(listed, app), context.places,
                                 {.computeSizes = computeSizes, .search = search});

    if (!context.json) {
        printPlain(context, app, scan.items, computeSizes);
        return 0;
    }
    context.printJson(scanRecord(app, scan, computeSizes));
    return 0;
}
