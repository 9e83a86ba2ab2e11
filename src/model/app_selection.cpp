/*
 * Picks applications, items and ids out of lists without holding any state. Each function builds a
 * new result by comparing ids, and the lists it returns keep the order of the input.
 */
#include "model/app_selection.h"

#include "model/search_filter.h"

QList<AppInfo> otherApps(const QList<AppInfo>& listed, const AppInfo& selected) {
    QList<AppInfo> others;
    others.reserve(listed.size());
    for (const AppInfo& app : listed) {
        if (app.id() != selected.id())
            others.append(app);
    }
    return others;
}

QSet<QString> recommendedIDs(const QList<Leftover>& items) {
    QSet<QString> ids;
    for (const Leftover& item : items) {
        if (item.isRecommended())
            ids.insert(item.id());
    }
    return ids;
}

QSet<QString> allIDs(const QList<Leftover>& items) {
    QSet<QString> ids;
    for (const Leftover& item : items)
        ids.insert(item.id());
    return ids;
}

// If a and b were found earlier with only a checked, and the rescan finds b and c, both
// recommended, then b stays unchecked, c is checked and a is gone.
QSet<QString> checksAfterRescan(const QList<Leftover>& items, const EarlierChecks& earlier) {
    QSet<QString> ids;
    for (const Leftover& item : items) {
        const bool wasFound = earlier.itemIDs.contains(item.id());
        // Being found before decides, not being checked before: otherwise a mark the user cleared
        // would come back.
        if (wasFound ? earlier.checked.contains(item.id()) : item.isRecommended())
            ids.insert(item.id());
    }
    return ids;
}

QList<Leftover> itemsWithIDs(const QList<Leftover>& items, const QSet<QString>& ids) {
    QList<Leftover> chosen;
    for (const Leftover& item : items) {
        if (ids.contains(item.id()))
            chosen.append(item);
    }
    return chosen;
}

QList<AppInfo> appsMatching(const QList<AppInfo>& apps, const QString& search) {
    return itemsMatching(apps, search, &AppInfo::bundleID);
}
