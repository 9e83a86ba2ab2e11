#include "base/byte_count.h"
#include "cli/command_arguments.h"
#include "cli/commands.h"
#include "cli/json_records.h"
#include "cli/option_parser.h"
#include "model/app_selection.h"
#include "model/display_path.h"
#include "model/leftover_group.h"
#include "model/load_app_list.h"
#include "model/scan_app.h"
#include "platform/own_bundle.h"

#include <QDir>
#include <QJsonArray>

#include <variant>

namespace {

void printPlain(const CliContext& context, const AppInfo& app, const QList<Leftover>& items) {
    QTextStream& out = context.out;
    out << app.name << "  " << app.bundleID.value_or(QStringLiteral("(no bundle identifier)"))
        << "  " << displayPath(app.url, context.places.home, context.places.root) << '\n';
    for (const LeftoverGroup& group : groupedByCategory(items)) {
        out << '\n' << title(group.category) << '\n';
        for (const Leftover& item : group.items) {
            out << (item.isRecommended() ? "  [x] " : "  [ ] ")
                << ByteCount::text(item.size).rightJustified(10) << "  "
                << displayPath(item.url, context.places.home, context.places.root) << "  ("
                << item.explanation() << ")\n";
        }
    }
    const QList<Leftover> recommended = itemsWithIDs(items, recommendedIDs(items));
    out << '\n'
        << items.size() << (items.size() == 1 ? " item" : " items") << ", " << recommended.size()
        << " checked by default (" << ByteCount::text(totalSize(recommended)) << ")\n";
}

} // namespace

const QList<Option> scanOptions{{"--no-sizes", false}, {"--exact", false}};

int scanCommand(const CliContext& context, const QStringList& arguments) {
    const std::optional<ParsedOptions> parsed =
        commandArguments(context, arguments, scanOptions, Positionals::exactlyOne,
                         QStringLiteral("scan takes exactly one application"));
    if (!parsed)
        return CliContext::errorStatus;
    const ParsedOptions& options = *parsed;

    const QList<AppInfo> listed = loadAppList(context.places, {}, Platform::ownBundleIdentifier());
    const auto resolved =
        resolveAppArgument(options.positionals.first(), listed, Platform::ownBundleIdentifier(),
                           FilePath(QDir::currentPath()));
    if (const QString* message = std::get_if<QString>(&resolved))
        return context.failure(*message);
    const AppInfo& app = std::get<AppInfo>(resolved);

    const ScanOptions scanOptions{
        .computeSizes = !options.flags.contains(QStringLiteral("--no-sizes")),
        .search = options.flags.contains(QStringLiteral("--exact")) ? LeftoverSearch::exact
                                                                    : LeftoverSearch::withRelated};
    const AppScan scan = scanApp(app, otherApps(listed, app), context.places, scanOptions);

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
