/*
 * Shows what a scan finds, for one named application or for the whole list. The application list
 * is loaded first; a name is resolved against it and scanned on its own, while without a name
 * scanAll covers the list in one go. Both ways share printPlain and scanRecord, so an application
 * looks the same in either. JSON is a single object for a named application and an array for the
 * list.
 */
#include "base/byte_count.h"
#include "cli/commands.h"
#include "cli/json_records.h"
#include "cli/named_app.h"
#include "cli/text_field.h"
#include "model/app_selection.h"
#include "model/display_path.h"
#include "model/leftover_group.h"
#include "model/load_app_list.h"
#include "model/scan_app.h"
#include "model/scan_catalogue.h"
#include "platform/own_bundle.h"

#include <QJsonArray>

#include <variant>

namespace {

// Without sizes measured, no size is shown rather than a false "Zero KB".
void printPlain(const CliContext& context, const AppInfo& app, const QList<Leftover>& items,
                bool hasSizes) {
    QTextStream& out = context.out;
    out << escapedField(app.name) << "  "
        << escapedField(identifierOrNone(app)) << "  "
        << escapedField(displayPath(app.url, context.places.home, context.places.root)) << '\n';
    for (const LeftoverGroup& group : groupedByCategory(items)) {
        out << '\n' << title(group.category, context.places.layout) << '\n';
        for (const Leftover& item : group.items) {
            // The box shows the item's default choice, which the scan prints but does not act on.
            out << (item.isRecommended() ? "  [x] " : "  [ ] ");
            if (hasSizes)
                out << ByteCount::text(item.size).rightJustified(10) << "  ";
            out << escapedField(displayPath(item.url, context.places.home, context.places.root))
                << "  (" << escapedField(item.explanation(context.places.layout)) << ")\n";
        }
    }
    // The size in the summary is that of the recommended items, not of the whole list: with 3
    // items of which 2 are recommended, it reads "3 items, 2 checked by default" followed by the
    // size of those two.
    const QList<Leftover> recommended = itemsWithIDs(items, recommendedIDs(items));
    out << '\n'
        << items.size() << (items.size() == 1 ? " item" : " items") << ", " << recommended.size()
        << " checked by default";
    if (hasSizes)
        out << " (" << ByteCount::text(totalSize(recommended)) << ')';
    out << '\n';
}

// The identity is nested inside the application's object, next to its own fields, because it comes
// from the scan and toJson(app) does not have it.
QJsonObject scanRecord(const AppInfo& app, const AppScan& scan, Layout layout, bool hasSizes) {
    QJsonObject appObject = toJson(app);
    appObject.insert(QStringLiteral("identity"), toJson(scan.identity));
    QJsonArray items;
    for (const Leftover& item : scan.items)
        items.append(toJson(item, layout, hasSizes));
    return QJsonObject{{"app", appObject}, {"items", items}};
}

// Every listed application, from one pass over the scan locations.
Outcome scanAll(const CliContext& context, const QList<AppInfo>& listed, bool computeSizes,
                LeftoverSearch search) {
    // Read below by the same index as listed, so it must hold one scan per application in the same
    // order.
    const QList<AppScan> scans = scanCatalogue(listed, context.places, computeSizes, search);
    if (!context.json) {
        for (qsizetype index = 0; index < listed.size(); ++index) {
            if (index > 0)
                context.out << '\n';
            printPlain(context, listed[index], scans[index].items, computeSizes);
        }
        return Outcome::done;
    }
    QJsonArray records;
    for (qsizetype index = 0; index < listed.size(); ++index)
        records.append(
            scanRecord(listed[index], scans[index], context.places.layout, computeSizes));
    // An empty list still prints an array, with no records in it.
    context.printJson(records);
    return Outcome::done;
}

} // namespace

CommandResult runCommand(const CliContext& context, const ScanRequest& request) {
    // Needed even for a single application: the name is looked up in this list, and the scan is
    // given the others from it.
    const QList<AppInfo> listed = loadAppList(context.places, {}, Platform::ownBundleIdentifier());
    if (!request.app)
        return scanAll(context, listed, request.computeSizes, request.search);
    const CliResult<AppInfo> found = namedApp(*request.app, listed);
    // A name that cannot be resolved ends the command here, before anything is scanned.
    if (const CliError* error = std::get_if<CliError>(&found))
        return *error;
    // Refers into found, so found must outlive the scan and the printing.
    const AppInfo& app = std::get<AppInfo>(found);
    // otherApps takes the list and the application itself, and its result goes to the scan beside
    // app.
    const AppScan scan = scanApp(app, otherApps(listed, app), context.places,
                                 {.computeSizes = request.computeSizes, .search = request.search});
    if (context.json)
        context.printJson(scanRecord(app, scan, context.places.layout, request.computeSizes));
    else
        printPlain(context, app, scan.items, request.computeSizes);
    return Outcome::done;
}
