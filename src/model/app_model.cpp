/*
 * Builds the model and holds the plain setters through which its state changes. A setter assigns
 * through `assignChanged` and emits its signal only when that reports a change, so setting an
 * equal value stays silent. The loading, scanning and removal code feeds its results through these
 * same setters on the main thread. The constructor fills in the stores and system seams it was not
 * given before anything uses them, then prepares the timer that follows a removal.
 */
#include "model/app_model.h"

#include "model/changed_value.h"
#include "places/demo_environment.h"
#include "platform/access_probe.h"
#include "platform/own_bundle.h"

namespace {

// The stored name of the user's choice: under another key an earlier choice would no longer be
// found and would read as false.
const QString deletePermanentlyKey = QStringLiteral("deletePermanently");
// Relative on purpose, since it is appended to the Home folder in use.
const QString privacyDatabase = QStringLiteral("Library/Application Support/com.apple.TCC/TCC.db");
const QString fullDiskAccessPage =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles");
// A few updates a second: enough to see a long removal move, too few to cost it anything.
constexpr int progressInterval = 250;

} // namespace

AppModel::AppModel(QObject* parent)
    : AppModel(Places::ofProcess(), DemoEnvironment::isDemo(), {}, nullptr, nullptr, nullptr,
               parent) {}

// The history is built from `m_places` and `m_tools`, not the parameters, because `tools` has been
// moved from by then. This relies on `m_history` being declared after both.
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
    // Only the interval is set here: `startRemoval` starts the timer and `publish` stops it.
    m_progressTimer.setInterval(progressInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, &AppModel::followRemoval);
}

AppModel::~AppModel() = default;

void AppModel::setSearch(const QString& search) {
    if (assignChanged(m_search, search))
        Q_EMIT searchChanged();
}

void AppModel::setAppOrder(AppOrder order) {
    if (assignChanged(m_appOrder, order))
        Q_EMIT appOrderChanged();
}

void AppModel::setChecked(const QSet<QString>& ids) {
    if (assignChanged(m_checked, ids))
        Q_EMIT checkedChanged();
}

// Opening the confirmation freezes the plans it shows. Closing it keeps them, because `uninstall`
// takes them from `m_confirmedPlans` and clears them itself.
void AppModel::setConfirmingUninstall(bool confirming) {
    if (confirming)
        m_confirmedPlans = m_installerPlans;
    if (assignChanged(m_confirmingUninstall, confirming))
        Q_EMIT confirmingUninstallChanged();
}

// `publish` bypasses this setter, as an equal report from a second uninstall would go unannounced
// here.
void AppModel::setReport(const std::optional<RemovalReport>& report) {
    if (assignChanged(m_report, report))
        Q_EMIT reportChanged();
}

void AppModel::setDeletePermanently(bool permanently) {
    if (!assignChanged(m_deletePermanently, permanently))
        return;
    Q_EMIT deletePermanentlyChanged();
    m_settings->setValue(deletePermanentlyKey, permanently);
    m_settings->sync();
}

// Leaves the selection alone; `applyAppList` drops lost selections after calling this.
void AppModel::setApps(const QList<AppInfo>& apps) {
    if (assignChanged(m_apps, apps))
        Q_EMIT appsChanged();
}

void AppModel::setLoadingApps(bool loading) {
    if (assignChanged(m_isLoadingApps, loading))
        Q_EMIT isLoadingAppsChanged();
}

void AppModel::setItems(const QList<Leftover>& items) {
    if (assignChanged(m_items, items))
        Q_EMIT itemsChanged();
}

void AppModel::setScanning(bool scanning) {
    if (assignChanged(m_isScanning, scanning))
        Q_EMIT isScanningChanged();
}

void AppModel::setRemoving(bool removing) {
    if (assignChanged(m_isRemoving, removing))
        Q_EMIT isRemovingChanged();
}

void AppModel::setRemovalProgress(const RemovalProgress& progress) {
    if (assignChanged(m_removalProgress, progress))
        Q_EMIT removalProgressChanged();
}

// Only the state shown to the user; the stop itself is requested from the monitor in
// `stopRemoval`.
void AppModel::setStoppingRemoval(bool stopping) {
    if (assignChanged(m_isStoppingRemoval, stopping))
        Q_EMIT isStoppingRemovalChanged();
}

void AppModel::setReportAppName(const QString& name) {
    if (assignChanged(m_reportAppName, name))
        Q_EMIT reportAppNameChanged();
}

void AppModel::setHasFullDiskAccess(bool granted) {
    if (assignChanged(m_hasFullDiskAccess, granted))
        Q_EMIT hasFullDiskAccessChanged();
}

// Tests access by trying to open a protected file. The answer holds for the moment of the call, so
// it must be called again to notice a later grant.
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
