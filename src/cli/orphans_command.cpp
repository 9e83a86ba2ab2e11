/*
 * Lists the leftovers that removedAppGroups finds for the given places and the applications still
 * listed, one group after another. The command loads the application list first, since the groups
 * are worked out from it, and then hands them to the plain printer or, one by one, to groupRecord
 * for JSON. It asks for no removal, so the plain form shows each item unchecked.
 */
#include "base/byte_count.h"
#include "cli/commands.h"
#include "cli/json_records.h"
#include "cli/text_field.h"
#include "model/display_path.h"
#include "model/load_app_list.h"
#include "model/removed_apps.h"
#include "platform/own_bundle.h"

#include <QJsonArray>

namespace {

// hasSizes must be the computeSizes value the groups were made with; without it the size column is
// dropped, as an unmeasured size would still print as a figure.
void printPlain(const CliContext& context, const QList<OrphanGroup>& groups, bool hasSizes) {
    QTextStream& out = context.out;
    for (qsizetype index = 0; index < groups.size(); ++index) {
        const OrphanGroup& group = groups[index];
        if (index > 0)
            out << '\n';
        out << escapedField(group.name) << "  "
            << escapedField(group.identifier.value_or(QStringLiteral("(no identifier)"))) << "  "
            << escapedField(group.reason) << '\n';
        for (const Leftover& item : group.items) {
            out << "  [ ] ";
            if (hasSizes)
                out << ByteCount::text(item.size).rightJustified(10) << "  ";
            out << escapedField(displayPath(item.url, context.places.home, context.places.root))
                << "  (" << escapedField(item.explanation(context.places.layout)) << ")\n";
        }
    }
    // Items are counted over all groups for the summary. One group of two items gives "1 group, 2
    // items, none checked by default"; with no groups the line stands alone, without the blank
    // line before it.
    qsizetype items = 0;
    for (const OrphanGroup& group : groups)
        items += group.items.size();
    if (!groups.isEmpty())
        out << '\n';
    out << groups.size() << (groups.size() == 1 ? " group, " : " groups, ") << items
        << (items == 1 ? " item" : " items") << ", none checked by default\n";
}

QJsonObject groupRecord(const OrphanGroup& group, Layout layout, bool hasSizes) {
    QJsonArray items;
    for (const Leftover& item : group.items)
        items.append(toJson(item, layout, hasSizes));
    return {{"name", group.name},
            {"identifier", group.identifier ? QJsonValue(*group.identifier) : QJsonValue()},
            {"reason", group.reason},
            {"items", items}};
}

} // namespace

CommandResult runCommand(const CliContext& context, const OrphansRequest& request) {
    const QList<AppInfo> listed = loadAppList(context.places, {}, Platform::ownBundleIdentifier());
    const QList<OrphanGroup> groups =
        removedAppGroups(listed, context.places, request.computeSizes);
    if (!context.json) {
        printPlain(context, groups, request.computeSizes);
        return Outcome::done;
    }
    QJsonArray records;
    for (const OrphanGroup& group : groups)
        records.append(groupRecord(group, context.places.layout, request.computeSizes));
    // The array is wrapped under "groups", so the result is an object even when there are no
    // groups and the array is empty.
    context.printJson(QJsonObject{{"groups", records}});
    return Outcome::done;
}
