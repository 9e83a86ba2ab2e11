#include "catalogue/app_discovery.h"
#include "catalogue/app_lookup.h"
#include "model/app_model.h"
#include "model/changed_value.h"
#include "model/load_app_list.h"
#include "model/removed_apps.h"
#include "model/when_finished.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

// The sidebar's rows: the listed applications, dropped ones among them, each one's size and the
// groups gone applications left, all from work in the background.

void AppModel::loadApps() {
    setLoadingApps(true);
    whenFinished(this, QtConcurrent::run(m_jobs.loadAppList, m_places, m_extraApps, m_ownBundleID),
                 [this](const QList<AppInfo>& apps) { applyAppList(apps); });
}

void AppModel::applyAppList(const QList<AppInfo>& apps) {
    setApps(apps);
    setLoadingApps(false);
    QList<QString> stillListed;
    for (const AppInfo& app : selectedApps())
        stillListed.append(app.id());
    if (stillListed != m_selectedAppIDs)
        setSelectedAppIDs(stillListed);
    Q_EMIT appsLoaded();
    refreshSizes();
}

void AppModel::refreshSizes() {
    const qint64 token = ++m_sizesToken;
    if (assignChanged(m_isSizingApps, true))
        Q_EMIT isSizingAppsChanged();
    whenFinished(this, QtConcurrent::run(m_jobs.sizeCatalogue, m_apps, m_places),
                 [this, token](const CatalogueSizes& sized) { applySizes(token, sized); });
}

// Only the newest pass counts: an older one may still size an application since removed.
void AppModel::applySizes(qint64 token, const CatalogueSizes& sized) {
    if (token != m_sizesToken)
        return;
    if (assignChanged(m_appSizes, sized.sizes))
        Q_EMIT appSizesChanged();
    // Sorting what gone applications left into groups can take longer than the pass itself on
    // a crowded disk; the sizes are shown without waiting for it.
    whenFinished(
        this,
        QtConcurrent::run(m_jobs.groupRemovedApps, sized.unclaimed, sized.installed, m_places),
        [this, token](const QList<OrphanGroup>& groups) { applyRemovedApps(token, groups); });
}

// The pass counts as running until its groups are shown too.
void AppModel::applyRemovedApps(qint64 token, const QList<OrphanGroup>& groups) {
    if (token != m_sizesToken)
        return;
    const std::optional<OrphanGroup> shown = selectedRemovedApp();
    if (assignChanged(m_removedApps, groups))
        Q_EMIT removedAppsChanged();
    // A group shown is shown as the newest pass found it; one that is gone is deselected.
    if (shown) {
        if (const std::optional<OrphanGroup> now = selectedRemovedApp())
            showRemovedApp(*now);
        else
            setSelectedAppID(std::nullopt);
    }
    m_isSizingApps = false;
    Q_EMIT isSizingAppsChanged();
}

bool AppModel::handleDrop(const QMimeData* data) {
    if (!data)
        return false;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const FilePath dropped(url.toLocalFile());
        QMetaObject::invokeMethod(
            this, [this, dropped] { addDroppedApp(dropped); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

void AppModel::addDroppedApp(const FilePath& url) {
    const auto found = lookUpApp(url.path(), m_apps, m_ownBundleID, FilePath(QStringLiteral("/")));
    const AppInfo* app = std::get_if<AppInfo>(&found);
    if (!app) {
        m_workspace->playAlertSound();
        return;
    }
    const bool listed = std::any_of(m_apps.begin(), m_apps.end(),
                                    [&](const AppInfo& a) { return a.id() == app->id(); });
    if (!listed) {
        m_extraApps.append(*app);
        QList<AppInfo> apps = m_apps;
        apps.append(*app);
        AppDiscovery::sortByName(apps);
        setApps(apps);
        refreshSizes();
    }
    setSearch(QString());
    setSelectedAppID(app->id());
}
