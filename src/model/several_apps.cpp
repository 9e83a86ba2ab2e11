/*
 * Merges the leftovers of several applications into one list and a map of owners, which
 * `groupedByApplication` reads back to split the list for display. `scanSeveralApps` scans the
 * full list, not just the selection, so that sharing with unselected applications is noticed.
 */
#include "model/several_apps.h"

#include "model/scan_catalogue.h"

#include <QSet>

SeveralAppsItems combinedItems(const QList<AppInfo>& apps, const QList<QList<Leftover>>& itemsOf) {
    QSet<QString> names;
    for (const AppInfo& app : apps)
        names.insert(app.name);
    SeveralAppsItems combined;
    for (qsizetype index = 0; index < apps.size(); ++index) {
        // A copy, as `sharedWith` is edited and the item moved away; `itemsOf` must hold one list
        // for each application.
        for (Leftover item : itemsOf[index]) {
            if (combined.ownerOf.contains(item.id()))
                continue;
            // With Acme Writer and Beacon selected, an item shared with Beacon and Relay stays
            // shared with Relay only.
            item.sharedWith.removeIf([&](const QString& name) { return names.contains(name); });
            // Recorded before the move below, which may leave `item` without what its id is made
            // from.
            combined.ownerOf.insert(item.id(), apps[index].id());
            combined.items.append(std::move(item));
        }
    }
    return combined;
}

SeveralAppsItems scanSeveralApps(const QList<AppInfo>& selected, const QList<AppInfo>& listed,
                                 const Places& places) {
    const QList<AppScan> scans = scanCatalogue(listed, places, /*computeSizes=*/true);
    QList<QList<Leftover>> itemsOf;
    for (const AppInfo& app : selected) {
        const qsizetype row = listed.indexOf(app);
        // A dropped bundle the list does not hold is scanned against the list alone.
        itemsOf.append(
            row >= 0 ? scans[row].items
                     : scanApp(app, listed, places, {.search = LeftoverSearch::withRelated}).items);
    }
    return combinedItems(selected, itemsOf);
}

QString jointName(const QList<AppInfo>& apps) {
    QStringList names;
    for (const AppInfo& app : apps)
        names.append(app.name);
    // One name comes back as it is and an empty list as an empty string; from two names on, the
    // last is set apart for the "and".
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QList<LeftoverGroup> groupedByApplication(const QList<AppInfo>& apps,
                                          const SeveralAppsItems& combined) {
    QList<LeftoverGroup> groups;
    for (const AppInfo& app : apps) {
        QList<Leftover> own;
        for (const Leftover& item : combined.items) {
            if (combined.ownerOf.value(item.id()) == app.id())
                own.append(item);
        }
        for (LeftoverGroup group : groupedByCategory(own)) {
            group.appName = app.name;
            groups.append(std::move(group));
        }
    }
    return groups;
}
