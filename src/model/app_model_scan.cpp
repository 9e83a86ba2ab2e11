#include "model/app_model.h"
#include "model/changed_value.h"
#include "model/removed_apps.h"
#include "model/scan_app.h"
#include "model/when_finished.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

// The scan of what is selected, and what its installers would remove: the items the detail view
// lists and the plans the confirmation names, each result applied only while it is the newest.

void AppModel::setInstallerPlans(const QHash<QString, InstallerPlan>& plans) {
    if (assignChanged(m_installerPlans, plans))
        Q_EMIT installerPlanChanged();
}

QList<InstallerPlan> AppModel::installerPlans() const {
    QList<InstallerPlan> plans;
    for (const QString& id : m_selectedAppIDs) {
        if (const auto plan = m_installerPlans.constFind(id); plan != m_installerPlans.constEnd())
            plans.append(*plan);
    }
    return plans;
}

bool AppModel::hasInstallerStep() const {
    return std::any_of(m_installerPlans.cbegin(), m_installerPlans.cend(),
                       [](const InstallerPlan& plan) { return !plan.skipReason; });
}

void AppModel::scanSelectedApp() {
    const qint64 token = ++m_scanToken;
    // A rescan keeps the user's marks; a scan still under way has none to add.
    if (!m_selectedAppID || m_selectedAppID != m_scannedAppID)
        m_earlierChecks.reset();
    else if (!m_items.isEmpty())
        m_earlierChecks = EarlierChecks{allIDs(m_items), m_checked};
    m_scannedAppID = m_selectedAppID;
    setItems({});
    setChecked(QSet<QString>());
    m_itemOwners.clear();
    setInstallerPlans({});
    if (const std::optional<OrphanGroup> group = selectedRemovedApp()) {
        showRemovedApp(*group);
        return;
    }
    const auto selected = selectedApp();
    if (!selected) {
        setScanning(false);
        return;
    }
    setScanning(true);
    planInstallers(token, selectedApps());
    if (const QList<AppInfo> several = selectedApps(); several.size() > 1) {
        whenFinished(
            this, QtConcurrent::run(m_jobs.scanSeveralApps, several, m_apps, m_places),
            [this, token](const SeveralAppsItems& scan) { applySeveralScan(token, scan); });
        return;
    }
    whenFinished(
        this, QtConcurrent::run(m_jobs.scanApp, *selected, otherApps(m_apps, *selected), m_places),
        [this, token](const AppScan& scan) { applyScan(token, scan.items); });
}

// The pass found the group's items already; nothing is checked, since each is a guess, and
// the marks the user set stay on the items still there.
void AppModel::showRemovedApp(const OrphanGroup& group) {
    QSet<QString> checked = m_checked;
    checked.intersect(allIDs(group.items));
    setItems(group.items);
    setChecked(checked);
    setScanning(false);
    Q_EMIT scanFinished();
}

void AppModel::rescan() {
    scanSelectedApp();
    refreshSizes();
}

// Each installer answers on its own; the confirmation names every plan that has arrived.
void AppModel::planInstallers(qint64 token, const QList<AppInfo>& apps) {
    for (const AppInfo& app : apps) {
        if (app.kind == AppKind::bundle)
            continue;
        whenFinished(
            this, QtConcurrent::run(m_jobs.planInstaller, app, InstallerContext{m_places, m_tools}),
            [this, token, id = app.id()](const std::optional<InstallerPlan>& plan) {
                if (token != m_scanToken || !plan)
                    return;
                QHash<QString, InstallerPlan> plans = m_installerPlans;
                plans.insert(id, *plan);
                setInstallerPlans(plans);
            });
    }
}

void AppModel::applyScan(qint64 token, const QList<Leftover>& items) {
    if (token != m_scanToken)
        return;
    setItems(items);
    setChecked(m_earlierChecks ? checksAfterRescan(items, *m_earlierChecks)
                               : recommendedIDs(items));
    m_earlierChecks.reset();
    setScanning(false);
    Q_EMIT scanFinished();
}

void AppModel::applySeveralScan(qint64 token, const SeveralAppsItems& scan) {
    if (token == m_scanToken)
        m_itemOwners = scan.ownerOf;
    applyScan(token, scan.items);
}
