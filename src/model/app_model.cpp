#include "model/app_model.h"

#include "catalogue/app_discovery.h"
#include "catalogue/app_lookup.h"
#include "model/display_path.h"
#include "model/load_app_list.h"
#include "model/remove_app.h"
#include "model/removed_apps.h"
#include "model/scan_app.h"
#include "model/when_finished.h"
#include "places/demo_environment.h"
#include "platform/access_probe.h"
#include "platform/file_system.h"
#include "platform/own_bundle.h"
#include "removal/removal_journal.h"
#include "scan/leftover_scanner.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

const QString deletePermanentlyKey = QStringLiteral("deletePermanently");
const QString privacyDatabase = QStringLiteral("Library/Application Support/com.apple.TCC/TCC.db");
const QString fullDiskAccessPage =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles");
// A few updates a second: enough to see a long removal move, too few to cost it anything.
constexpr int progressInterval = 250;

template <typename T> bool assign(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

AppModel::AppModel(QObject* parent)
    : AppModel(Places::ofProcess(), DemoEnvironment::isDemo(), {}, nullptr, nullptr, nullptr,
               parent) {}

AppModel::AppModel(const Places& places, bool isDemo, SystemTools tools,
                   std::unique_ptr<QSettings> settings,
                   std::unique_ptr<RunningApplications> runningApplications,
                   std::unique_ptr<Workspace> workspace, QObject* parent)
    : QObject(parent), m_places(places), m_isDemo(isDemo), m_tools(std::move(tools)),
      m_ownBundleID(Platform::ownBundleIdentifier()), m_settings(std::move(settings)),
      m_runningApplications(std::move(runningApplications)), m_workspace(std::move(workspace)),
      m_history(new RemovalHistory(m_places, m_tools, this)) {
    connect(m_history, &RemovalHistory::putBackFinished, this, &AppModel::loadApps);
    if (!m_settings)
        m_settings =
            std::make_unique<QSettings>(QStringLiteral("Ornivex"), QStringLiteral("Ornivex"));
    if (!m_runningApplications)
        m_runningApplications = makeSystemRunningApplications();
    if (!m_workspace)
        m_workspace = makeConsoleWorkspace();
    m_deletePermanently = m_settings->value(deletePermanentlyKey, false).toBool();
    m_progressTimer.setInterval(progressInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, &AppModel::followRemoval);
}

AppModel::~AppModel() = default;

void AppModel::setSearch(const QString& search) {
    if (assign(m_search, search))
        Q_EMIT searchChanged();
}

void AppModel::setSelectedAppID(const std::optional<QString>& id) {
    setSelectedAppIDs(id ? QList<QString>{*id} : QList<QString>());
}

void AppModel::setSelectedAppIDs(const QList<QString>& ids) {
    QList<QString> inListOrder;
    for (const AppInfo& app : m_apps) {
        if (ids.contains(app.id()))
            inListOrder.append(app.id());
    }
    // One that the list no longer holds is still the user's choice until a load clears it.
    if (inListOrder.isEmpty() && !ids.isEmpty())
        inListOrder.append(ids.first());
    if (!assign(m_selectedAppIDs, inListOrder))
        return;
    m_selectedAppID = inListOrder.isEmpty() ? std::nullopt : std::optional(inListOrder.first());
    Q_EMIT selectedAppIDsChanged();
    Q_EMIT selectedAppIDChanged();
    scanSelectedApp();
}

void AppModel::setAppOrder(AppOrder order) {
    if (assign(m_appOrder, order))
        Q_EMIT appOrderChanged();
}

void AppModel::setChecked(const QSet<QString>& ids) {
    if (assign(m_checked, ids))
        Q_EMIT checkedChanged();
}

void AppModel::setConfirmingUninstall(bool confirming) {
    if (confirming)
        m_confirmedPlans = m_installerPlans;
    if (assign(m_confirmingUninstall, confirming))
        Q_EMIT confirmingUninstallChanged();
}

void AppModel::setInstallerPlans(const QHash<QString, InstallerPlan>& plans) {
    if (assign(m_installerPlans, plans))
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

void AppModel::setReport(const std::optional<RemovalReport>& report) {
    if (assign(m_report, report))
        Q_EMIT reportChanged();
}

void AppModel::setDeletePermanently(bool permanently) {
    if (!assign(m_deletePermanently, permanently))
        return;
    Q_EMIT deletePermanentlyChanged();
    m_settings->setValue(deletePermanentlyKey, permanently);
    m_settings->sync();
}

void AppModel::setApps(const QList<AppInfo>& apps) {
    if (assign(m_apps, apps))
        Q_EMIT appsChanged();
}

void AppModel::setLoadingApps(bool loading) {
    if (assign(m_isLoadingApps, loading))
        Q_EMIT isLoadingAppsChanged();
}

void AppModel::setItems(const QList<Leftover>& items) {
    if (assign(m_items, items))
        Q_EMIT itemsChanged();
}

void AppModel::setScanning(bool scanning) {
    if (assign(m_isScanning, scanning))
        Q_EMIT isScanningChanged();
}

void AppModel::setRemoving(bool removing) {
    if (assign(m_isRemoving, removing))
        Q_EMIT isRemovingChanged();
}

void AppModel::setRemovalProgress(const RemovalProgress& progress) {
    if (assign(m_removalProgress, progress))
        Q_EMIT removalProgressChanged();
}

void AppModel::setStoppingRemoval(bool stopping) {
    if (assign(m_isStoppingRemoval, stopping))
        Q_EMIT isStoppingRemovalChanged();
}

void AppModel::setReportAppName(const QString& name) {
    if (assign(m_reportAppName, name))
        Q_EMIT reportAppNameChanged();
}

void AppModel::setHasFullDiskAccess(bool granted) {
    if (assign(m_hasFullDiskAccess, granted))
        Q_EMIT hasFullDiskAccessChanged();
}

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
    return ::displayPath(url, home(), m_isDemo ? root() : FilePath(QStringLiteral("/")));
}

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
    if (assign(m_isSizingApps, true))
        Q_EMIT isSizingAppsChanged();
    whenFinished(this, QtConcurrent::run(m_jobs.sizeCatalogue, m_apps, m_places),
                 [this, token](const CatalogueSizes& sized) { applySizes(token, sized); });
}

// Only the newest pass counts: an older one may still size an application since removed.
void AppModel::applySizes(qint64 token, const CatalogueSizes& sized) {
    if (token != m_sizesToken)
        return;
    if (assign(m_appSizes, sized.sizes))
        Q_EMIT appSizesChanged();
    // Sorting what gone applications left into groups can take longer than the pass itself on
    // a crowded disk; the sizes are shown without waiting for it.
    whenFinished(this,
                 QtConcurrent::run(m_jobs.groupRemovedApps, sized.unclaimed, sized.installed,
                                   m_places),
                 [this, token](const QList<OrphanGroup>& groups) {
                     applyRemovedApps(token, groups);
                 });
}

// The pass counts as running until its groups are shown too.
void AppModel::applyRemovedApps(qint64 token, const QList<OrphanGroup>& groups) {
    if (token != m_sizesToken)
        return;
    const std::optional<OrphanGroup> shown = selectedRemovedApp();
    if (assign(m_removedApps, groups))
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

void AppModel::uninstall() {
    if (m_isRemoving)
        return;
    if (const std::optional<OrphanGroup> group = selectedRemovedApp()) {
        uninstallRemovedApp(*group);
        return;
    }
    const auto app = selectedApp();
    if (!app)
        return;
    QList<AppInfo> apps = selectedApps();
    if (apps.isEmpty())
        apps.append(*app);
    const QList<Leftover> items = selectedItems();
    if (items.isEmpty() && !hasInstallerStep())
        return;
    RemovalJob job;
    job.apps = apps;
    job.items = items;
    // An application whose plan the confirmation could not show yet is planned by the job
    // itself, which then takes no other package along.
    job.installerPlans = m_confirmedPlans;
    job.dependentsConfirmed = true;
    m_confirmedPlans.clear();
    m_removingApp = app;
    startRemoval(std::move(job), jointName(apps));
}

// What a gone application left is removed as any application's items are: the same guard,
// Trash, administrator prompt, journal and report, with no application to quit or uninstall.
void AppModel::uninstallRemovedApp(const OrphanGroup& group) {
    RemovalJob job;
    job.items = selectedItems();
    if (job.items.isEmpty())
        return;
    job.removedAppName = group.name;
    m_confirmedPlans.clear();
    m_removingApp.reset();
    startRemoval(std::move(job), group.name);
}

void AppModel::startRemoval(RemovalJob job, const QString& name) {
    job.mode = m_deletePermanently ? Remover::Mode::permanent : Remover::Mode::trash;
    job.places = m_places;
    job.tools = m_tools;
    job.isDemo = m_isDemo;
    job.allowAdministrator = true;
    m_removalMonitor = std::make_shared<RemovalMonitor>();
    job.monitor = m_removalMonitor;
    // The job is a copy, so that later changes of the selection or the check marks cannot
    // reach a removal once it has been accepted.
    const auto accepted = std::make_shared<const RemovalJob>(std::move(job));
    m_removingID = m_selectedAppID;
    m_removingName = name;
    setRemovalProgress({});
    setRemoving(true);
    m_progressTimer.start();
    quitRunningInstances(accepted->apps,
                         [this, accepted, owners = m_itemOwners](const QStringList& forced) {
                             removeInBackground(accepted, owners, forced);
                         });
}

void AppModel::stopRemoval() {
    if (!m_isRemoving)
        return;
    m_removalMonitor->requestStop();
    setStoppingRemoval(true);
}

void AppModel::followRemoval() {
    if (m_removalMonitor)
        setRemovalProgress(m_removalMonitor->progress());
}

void AppModel::removeInBackground(const std::shared_ptr<const RemovalJob>& job,
                                  const QHash<QString, QString>& owners,
                                  const QStringList& forcedToQuit) {
    auto removal = QtConcurrent::run([remove = m_jobs.removeApp, job, forcedToQuit] {
        RemovalReport report = remove(*job);
        report.forcedToQuit = forcedToQuit;
        return report;
    });
    whenFinished(this, std::move(removal),
                 [this, job, owners, name = m_removingName](const RemovalReport& report) {
        publish(job->apps, owners, name, report);
        // Only now, with the report in front of the user, is the entry flushed: the flush
        // commits every pending change of the file system and may take longer than the
        // removal did. The application waits for the pool before it exits.
        if (report.journalID)
            QThreadPool::globalInstance()->start(
                [journal = RemovalJournal::of(job->places), id = *report.journalID] {
                    journal.makeDurable(id);
                });
    });
}

// Someone who went on to look at other applications meanwhile keeps looking at them: only the
// removed applications' own view is rescanned or cleared.
void AppModel::publish(const QList<AppInfo>& apps, const QHash<QString, QString>& owners,
                       const QString& name, const RemovalReport& report) {
    m_progressTimer.stop();
    followRemoval();
    m_removalMonitor.reset();
    m_removingApp.reset();
    m_removingID.reset();
    m_removingName.clear();
    setStoppingRemoval(false);
    setRemoving(false);
    m_reportAppCount = std::max<qsizetype>(apps.size(), 1);
    m_reportByApp = reportByApplication(apps, report, owners);
    setReportAppName(name);
    // A gone application's leftovers never say "uninstalled": its bundle went long ago.
    m_reportRemovedApp =
        !apps.isEmpty() && std::all_of(apps.begin(), apps.end(), [&](const AppInfo& app) {
            return report.removed().contains(app.url);
        });
    // Announced even when it equals the last one: it is the outcome of another uninstall.
    m_report = report;
    Q_EMIT reportChanged();
    m_history->reload();
    if (apps.isEmpty()) {
        // The next pass shows what is left of the group, and deselects it once nothing is.
        refreshSizes();
        return;
    }
    QList<QString> removedIDs;
    for (const AppInfo& app : apps)
        removedIDs.append(app.id());
    const bool isShown = m_selectedAppIDs == removedIDs;
    const bool allRemain = std::all_of(apps.begin(), apps.end(), [](const AppInfo& app) {
        return FileSystem::itemExists(app.url.path());
    });
    if (allRemain) {
        if (isShown)
            scanSelectedApp();
        refreshSizes();
        return;
    }
    m_extraApps.removeIf([&](const AppInfo& dropped) {
        return removedIDs.contains(dropped.id()) && !FileSystem::itemExists(dropped.url.path());
    });
    if (isShown)
        setSelectedAppID(std::nullopt);
    loadApps();
}

QList<RunningInstance> AppModel::runningInstances(const AppInfo& app) const {
    return runningInstancesOf(*m_runningApplications, app, m_places.root);
}

void AppModel::quitRunningInstances(const QList<AppInfo>& apps,
                                    std::function<void(const QStringList& forcedNames)> done) {
    quitApplications(*m_runningApplications, apps, m_places.root, m_quitTimings, this,
                     std::move(done));
}

void AppModel::checkFullDiskAccess() {
    if (m_isDemo || !Platform::guardsPrivateFolders()) {
        setHasFullDiskAccess(true);
        return;
    }
    setHasFullDiskAccess(Platform::canOpenForReading(home().appending(privacyDatabase).path()));
}

bool AppModel::openFullDiskAccessSettings() {
    const QUrl url(fullDiskAccessPage);
    return url.isValid() && m_workspace->openSettingsPage(url);
}
