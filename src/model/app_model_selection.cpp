/*
 * Keeps the selection as ids in the order of m_apps, with m_selectedAppID as the first of them.
 * Setting a different selection stores both fields, announces them and starts a scan, which later
 * fills m_items and m_checked. The getters keep nothing of their own and work their answer out of
 * those fields on each call.
 */
#include "model/app_model.h"
#include "model/changed_value.h"
#include "model/display_path.h"
#include "model/removed_apps.h"

// What is selected, and what the views read off the selection: its applications, the groups of
// its items, the checked ones and their size.

void AppModel::setSelectedAppID(const std::optional<QString>& id) {
    setSelectedAppIDs(id ? QList<QString>{*id} : QList<QString>());
}

// Selecting c then a in a list of a, b, c stores a, c, so picking the same applications in another
// order is no change and starts no new scan.
void AppModel::setSelectedAppIDs(const QList<QString>& ids) {
    QList<QString> inListOrder;
    for (const AppInfo& app : m_apps) {
        if (ids.contains(app.id()))
            inListOrder.append(app.id());
    }
    // One that the list no longer holds is still the user's choice until a load clears it.
    if (inListOrder.isEmpty() && !ids.isEmpty())
        inListOrder.append(ids.first());
    if (!assignChanged(m_selectedAppIDs, inListOrder))
        return;
    m_selectedAppID = inListOrder.isEmpty() ? std::nullopt : std::optional(inListOrder.first());
    Q_EMIT selectedAppIDsChanged();
    Q_EMIT selectedAppIDChanged();
    // scanSelectedApp reads both selection fields, so it has to come after they are assigned.
    scanSelectedApp();
}

// Empty also when the id belongs to a removed application's group or has left the list.
std::optional<AppInfo> AppModel::selectedApp() const {
    if (!m_selectedAppID)
        return std::nullopt;
    for (const AppInfo& app : m_apps) {
        if (app.id() == *m_selectedAppID)
            return app;
    }
    return std::nullopt;
}

QList<AppInfo> AppModel::selectedApps() const {
    QList<AppInfo> apps;
    for (const AppInfo& app : m_apps) {
        if (m_selectedAppIDs.contains(app.id()))
            apps.append(app);
    }
    return apps;
}

QString AppModel::selectionName() const {
    if (const std::optional<OrphanGroup> group = selectedRemovedApp())
        return group->name;
    return jointName(selectedApps());
}

// Only a selection of one can be a group: its id is not in m_apps, so setSelectedAppIDs keeps it
// only when no listed application is selected with it.
std::optional<OrphanGroup> AppModel::selectedRemovedApp() const {
    if (m_selectedAppIDs.size() != 1)
        return std::nullopt;
    for (const OrphanGroup& group : m_removedApps) {
        if (removedAppID(group) == m_selectedAppIDs.first())
            return group;
    }
    return std::nullopt;
}

QList<OrphanGroup> AppModel::filteredRemovedApps() const {
    return removedAppsMatching(m_removedApps, m_search);
}

QList<AppInfo> AppModel::filteredApps() const {
    return inOrder(appsMatching(m_apps, m_search), m_appOrder, m_appSizes);
}

// The owners come from applySeveralScan, which stores them before the items.
QList<LeftoverGroup> AppModel::groups() const {
    if (m_selectedAppIDs.size() > 1)
        return groupedByApplication(selectedApps(), {m_items, m_itemOwners});
    return groupedByCategory(m_items);
}

QList<Leftover> AppModel::selectedItems() const {
    return itemsWithIDs(m_items, m_checked);
}

qint64 AppModel::selectedSize() const {
    return totalSize(selectedItems());
}

bool AppModel::isChecked(const Leftover& item) const {
    return m_checked.contains(item.id());
}

void AppModel::setChecked(const Leftover& item, bool checked) {
    QSet<QString> ids = m_checked;
    if (checked)
        ids.insert(item.id());
    else
        ids.remove(item.id());
    setChecked(ids);
}

void AppModel::selectRecommended() {
    setChecked(recommendedIDs(m_items));
}

void AppModel::selectAll() {
    setChecked(allIDs(m_items));
}

QString AppModel::displayPath(const FilePath& url) const {
    // The leading :: is needed because this member hides the free function of the same name.
    return ::displayPath(url, home(), m_isDemo ? root() : FilePath(QStringLiteral("/")));
}
