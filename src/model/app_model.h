#pragma once

#include "base/file_path.h"
#include "catalogue/app_info.h"
#include "catalogue/leftover.h"
#include "model/app_selection.h"
#include "model/app_sizes.h"
#include "model/background_jobs.h"
#include "model/leftover_group.h"
#include "model/quit_sequence.h"
#include "model/removal_history.h"
#include "model/report_by_app.h"
#include "model/several_apps.h"
#include "places/places.h"
#include "platform/running_applications.h"
#include "platform/system_tools.h"
#include "platform/workspace.h"
#include "removal/removal_monitor.h"
#include "removal/removal_report.h"

#include <QHash>
#include <QList>
#include <QMimeData>
#include <QObject>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

// The one model behind the window: every piece of state the views show and every operation
// they invoke. It lives on the main thread, and every property changes there and announces
// the change with its ...Changed signal. Disk work runs on the thread pool on copies and is
// applied here in one go; nothing is locked and nothing is cancelled.
//
// The demo mode follows the model through two signals rather than calls into its code, so the
// model links nothing of the window: `appsLoaded` after a load has applied its list and
// cleared a lost selection, `scanFinished` after the current scan's result has been applied.
class AppModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<AppInfo> apps READ apps NOTIFY appsChanged)
    Q_PROPERTY(bool isLoadingApps READ isLoadingApps NOTIFY isLoadingAppsChanged)
    Q_PROPERTY(QHash<QString, qint64> appSizes READ appSizes NOTIFY appSizesChanged)
    Q_PROPERTY(QList<OrphanGroup> removedApps READ removedApps NOTIFY removedAppsChanged)
    Q_PROPERTY(bool isSizingApps READ isSizingApps NOTIFY isSizingAppsChanged)
    Q_PROPERTY(AppOrder appOrder READ appOrder WRITE setAppOrder NOTIFY appOrderChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(std::optional<QString> selectedAppID READ selectedAppID WRITE setSelectedAppID NOTIFY
                   selectedAppIDChanged)
    Q_PROPERTY(QList<Leftover> items READ items NOTIFY itemsChanged)
    Q_PROPERTY(QSet<QString> checked READ checked WRITE setChecked NOTIFY checkedChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(bool isRemoving READ isRemoving NOTIFY isRemovingChanged)
    Q_PROPERTY(bool confirmingUninstall READ confirmingUninstall WRITE setConfirmingUninstall NOTIFY
                   confirmingUninstallChanged)
    Q_PROPERTY(std::optional<RemovalReport> report READ report WRITE setReport NOTIFY reportChanged)
    Q_PROPERTY(QString reportAppName READ reportAppName NOTIFY reportAppNameChanged)
    Q_PROPERTY(QList<InstallerPlan> installerPlans READ installerPlans NOTIFY installerPlanChanged)
    Q_PROPERTY(bool reportRemovedApp READ reportRemovedApp NOTIFY reportChanged)
    Q_PROPERTY(std::optional<AppInfo> removingApp READ removingApp NOTIFY isRemovingChanged)
    Q_PROPERTY(RemovalProgress removalProgress READ removalProgress NOTIFY removalProgressChanged)
    Q_PROPERTY(bool isStoppingRemoval READ isStoppingRemoval NOTIFY isStoppingRemovalChanged)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY hasFullDiskAccessChanged)
    Q_PROPERTY(bool deletePermanently READ deletePermanently WRITE setDeletePermanently NOTIFY
                   deletePermanentlyChanged)
    Q_PROPERTY(FilePath home READ home CONSTANT)
    Q_PROPERTY(FilePath root READ root CONSTANT)

public:
    // The shell's model: the demo tree's Home folder and root when the demo mode is active,
    // otherwise the real Home folder and "/"; the settings of QSettings("Ornivex", "Ornivex");
    // the system's processes; a workspace without a desktop.
    explicit AppModel(QObject* parent = nullptr);
    // Everything given. A null seam or store is replaced by the one the shell's model uses.
    AppModel(const Places& places, bool isDemo, SystemTools tools,
             std::unique_ptr<QSettings> settings,
             std::unique_ptr<RunningApplications> runningApplications,
             std::unique_ptr<Workspace> workspace, QObject* parent = nullptr);
    ~AppModel() override;

    const QList<AppInfo>& apps() const { return m_apps; }
    bool isLoadingApps() const { return m_isLoadingApps; }
    // Each listed application's bundle and recommended leftovers by id, filled in by one
    // pass in the background after the list appears; an application not sized yet has none.
    const QHash<QString, qint64>& appSizes() const { return m_appSizes; }
    // What applications no longer installed left behind, from the same pass as the sizes;
    // a group is selected by its `removedAppID` like an application by its id.
    const QList<OrphanGroup>& removedApps() const { return m_removedApps; }
    // Whether a pass for the sizes is under way.
    bool isSizingApps() const { return m_isSizingApps; }
    AppOrder appOrder() const { return m_appOrder; }
    // The order of `filteredApps`; by name, the list's own order, unless chosen otherwise.
    void setAppOrder(AppOrder order);
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    const std::optional<QString>& selectedAppID() const { return m_selectedAppID; }
    // Every selected application in list order; `selectedAppID` is the first of them.
    const QList<QString>& selectedAppIDs() const { return m_selectedAppIDs; }
    // Several applications are scanned and uninstalled together, with one confirmation,
    // one quit sequence, one administrator prompt and one report.
    void setSelectedAppIDs(const QList<QString>& ids);
    // A different value starts a scan of the newly selected application.
    void setSelectedAppID(const std::optional<QString>& id);
    const QList<Leftover>& items() const { return m_items; }
    const QSet<QString>& checked() const { return m_checked; }
    void setChecked(const QSet<QString>& ids);
    bool isScanning() const { return m_isScanning; }
    bool isRemoving() const { return m_isRemoving; }
    bool confirmingUninstall() const { return m_confirmingUninstall; }
    void setConfirmingUninstall(bool confirming);
    const std::optional<RemovalReport>& report() const { return m_report; }
    // The report view dismisses the report by setting it absent.
    void setReport(const std::optional<RemovalReport>& report);
    const QString& reportAppName() const { return m_reportAppName; }
    // What the selected applications' installers would remove, in selection order, each once
    // it has answered; none for a bundle and while the answer is outstanding.
    QList<InstallerPlan> installerPlans() const;
    // Whether an uninstall removes an application through its installer, so that it has
    // work to do even with no leftover checked.
    bool hasInstallerStep() const;
    // Whether the report's application bundle itself went, not only some of its items.
    bool reportRemovedApp() const { return m_reportRemovedApp; }
    // How many applications `reportAppName` names.
    qsizetype reportAppCount() const { return m_reportAppCount; }
    // The report split by the applications it uninstalled, each item under the one the
    // detail view listed it under.
    const QList<AppReport>& reportByApp() const { return m_reportByApp; }
    // The application an uninstall is working on, while it runs.
    const std::optional<AppInfo>& removingApp() const { return m_removingApp; }
    // The id and name of what a removal is working on, a gone application's group included.
    const std::optional<QString>& removingID() const { return m_removingID; }
    const QString& removingName() const { return m_removingName; }
    // How far the running uninstall has come, refreshed a few times a second.
    const RemovalProgress& removalProgress() const { return m_removalProgress; }
    bool isStoppingRemoval() const { return m_isStoppingRemoval; }
    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }
    bool deletePermanently() const { return m_deletePermanently; }
    // Takes the value for this run even when the settings store cannot be written.
    void setDeletePermanently(bool permanently);
    const Places& places() const { return m_places; }
    const FilePath& home() const { return m_places.home; }
    const FilePath& root() const { return m_places.root; }
    // The dropped applications, in the order of dropping.
    const QList<AppInfo>& extraApps() const { return m_extraApps; }
    // The number of the newest scan.
    qint64 scanToken() const { return m_scanToken; }
    // The journal of removals, for Put Back and Recent Removals; a put back that ends reloads
    // the applications, since one may have come back.
    RemovalHistory* history() const { return m_history; }

    // Derived on every call from the state above.
    std::optional<AppInfo> selectedApp() const;
    QList<AppInfo> selectedApps() const;
    // The selected applications named as one ("Acme Writer, Beacon and Relay").
    QString selectionName() const;
    QList<AppInfo> filteredApps() const;
    QList<OrphanGroup> filteredRemovedApps() const;
    // The group of a gone application when that is what is selected; its items are shown and
    // removed like an application's, with no bundle, no installer and nothing to quit.
    std::optional<OrphanGroup> selectedRemovedApp() const;
    QList<LeftoverGroup> groups() const;
    QList<Leftover> selectedItems() const;
    qint64 selectedSize() const;
    bool isChecked(const Leftover& item) const;
    void setChecked(const Leftover& item, bool checked);
    void selectRecommended();
    void selectAll();
    QString displayPath(const FilePath& url) const;

    // Reloads `apps` in the background.
    void loadApps();
    // Accepts the first local file of a drop; true when there was one. The bundle is read
    // and selected right after this returns.
    bool handleDrop(const QMimeData* data);
    // Lists and selects a dropped bundle, or selects the listed desktop application whose
    // file or entry was dropped; refuses what is no application, a protected one or Ornivex
    // itself with the alert sound and no other change.
    void addDroppedApp(const FilePath& url);
    // Forgets the result and scans the selected application in the background.
    void scanSelectedApp();
    // What the Rescan button asks for: the selected application's items and every size anew.
    void rescan();
    // Sizes every listed application again in the background; the sizes shown stay until
    // the new ones arrive.
    void refreshSizes();

    // Quits the selected application, removes the checked items in the background and
    // publishes the report; ignored without a selection, without checked items or while
    // another uninstall runs.
    void uninstall();
    // Asks the running uninstall to stop after the item under way; its report then lists
    // what it left in place.
    void stopRemoval();
    QList<RunningInstance> runningInstances(const AppInfo& app) const;
    // Asks the applications' processes to quit, waits for them by timers and forces those
    // that outlast the timings; `done` runs on the main thread afterwards with the names of
    // the applications that had to be forced.
    void quitRunningInstances(const QList<AppInfo>& apps,
                              std::function<void(const QStringList& forcedNames)> done);
    // Tests shorten the waits; the shell keeps the defaults.
    void setQuitTimings(const QuitTimings& timings) { m_quitTimings = timings; }
    // Tests wrap the jobs to decide when each finishes; the shell keeps the real ones.
    void setBackgroundJobs(BackgroundJobs jobs) { m_jobs = std::move(jobs); }

    void checkFullDiskAccess();
    // False when the desktop could not be asked to show the page.
    bool openFullDiskAccessSettings();

Q_SIGNALS:
    void appsChanged();
    void isLoadingAppsChanged();
    void appSizesChanged();
    void removedAppsChanged();
    void isSizingAppsChanged();
    void appOrderChanged();
    void searchChanged();
    void selectedAppIDChanged();
    void selectedAppIDsChanged();
    void itemsChanged();
    void checkedChanged();
    void isScanningChanged();
    void isRemovingChanged();
    void confirmingUninstallChanged();
    void reportChanged();
    void reportAppNameChanged();
    void installerPlanChanged();
    void hasFullDiskAccessChanged();
    void deletePermanentlyChanged();
    void removalProgressChanged();
    void isStoppingRemovalChanged();

    void appsLoaded();
    void scanFinished();

private:
    void applyAppList(const QList<AppInfo>& apps);
    void applySizes(qint64 token, const CatalogueSizes& sized);
    void applyRemovedApps(qint64 token, const QList<OrphanGroup>& groups);
    void showRemovedApp(const OrphanGroup& group);
    void uninstallRemovedApp(const OrphanGroup& group);
    void startRemoval(RemovalJob job, const QString& name);
    void applyScan(qint64 token, const QList<Leftover>& items);
    void planInstallers(qint64 token, const QList<AppInfo>& apps);
    void setInstallerPlans(const QHash<QString, InstallerPlan>& plans);
    void followRemoval();
    void removeInBackground(const std::shared_ptr<const RemovalJob>& job,
                            const QHash<QString, QString>& owners,
                            const QStringList& forcedToQuit);
    void publish(const QList<AppInfo>& apps, const QHash<QString, QString>& owners,
                 const QString& name, const RemovalReport& report);
    void applySeveralScan(qint64 token, const SeveralAppsItems& scan);
    void setApps(const QList<AppInfo>& apps);
    void setLoadingApps(bool loading);
    void setItems(const QList<Leftover>& items);
    void setScanning(bool scanning);
    void setRemoving(bool removing);
    void setRemovalProgress(const RemovalProgress& progress);
    void setStoppingRemoval(bool stopping);
    void setReportAppName(const QString& name);
    void setHasFullDiskAccess(bool granted);

    Places m_places;
    bool m_isDemo = false;
    SystemTools m_tools;
    std::optional<QString> m_ownBundleID;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<RunningApplications> m_runningApplications;
    std::unique_ptr<Workspace> m_workspace;
    QuitTimings m_quitTimings;
    BackgroundJobs m_jobs;

    QList<AppInfo> m_apps;
    bool m_isLoadingApps = false;
    QHash<QString, qint64> m_appSizes;
    QList<OrphanGroup> m_removedApps;
    qint64 m_sizesToken = 0;
    bool m_isSizingApps = false;
    AppOrder m_appOrder = AppOrder::byName;
    QString m_search;
    std::optional<QString> m_selectedAppID;
    QList<QString> m_selectedAppIDs;
    QHash<QString, QString> m_itemOwners; // with several selected: item id -> application id
    QList<Leftover> m_items;
    QSet<QString> m_checked;
    bool m_isScanning = false;
    bool m_isRemoving = false;
    bool m_confirmingUninstall = false;
    QHash<QString, InstallerPlan> m_installerPlans; // by application id
    // The plans as the confirmation showed them: only the packages named there may go along.
    QHash<QString, InstallerPlan> m_confirmedPlans;
    std::optional<RemovalReport> m_report;
    QString m_reportAppName;
    bool m_hasFullDiskAccess = true;
    bool m_deletePermanently = false;
    QList<AppInfo> m_extraApps;
    qint64 m_scanToken = 0;
    // The application whose scan `items` hold or await, and, when that scan repeats an earlier
    // one of the same application, the marks the user had set on the earlier result.
    std::optional<QString> m_scannedAppID;
    std::optional<EarlierChecks> m_earlierChecks;
    bool m_reportRemovedApp = false;
    qsizetype m_reportAppCount = 1;
    QList<AppReport> m_reportByApp;
    std::optional<AppInfo> m_removingApp;
    // The id of what is being removed: an application's, or a gone application's group's.
    std::optional<QString> m_removingID;
    QString m_removingName;
    std::shared_ptr<RemovalMonitor> m_removalMonitor;
    RemovalProgress m_removalProgress;
    bool m_isStoppingRemoval = false;
    QTimer m_progressTimer;
    RemovalHistory* m_history;
};
