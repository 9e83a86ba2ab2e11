#include "model/app_model.h"
#include "model/remove_app.h"
#include "model/when_finished.h"
#include "platform/file_system.h"
#include "removal/removal_journal.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

// The hand-off of an accepted uninstall: the job taken as a copy, the applications quit, the
// removal in the background with its progress followed, and the report published with the
// views brought up to date with what went.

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
                     // Only now, with the report in front of the user, is the entry flushed: the
                     // flush commits every pending change of the file system and may take longer
                     // than the removal did. The application waits for the pool before it exits.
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
