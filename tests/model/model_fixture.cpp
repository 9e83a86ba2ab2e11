/*
 * Builds models over a temporary tree and lets tests wait for, or hold back, their background
 * work. The two waiting helpers trigger an action and run the event loop until its signal arrives,
 * while the gate wraps the scan job in one semaphore per application name.
 */
#include "model_fixture.h"

#include <QSettings>
#include <QSignalSpy>

namespace {

constexpr int waitMilliseconds = 20000;

} // namespace

std::unique_ptr<AppModel> ModelFixture::makeModel(const ModelOptions& options) {
    auto workspace = std::make_unique<RecordingWorkspace>();
    // Ownership moves into the model below, so workspace() is usable only while the model made
    // last is alive.
    m_workspace = workspace.get();
    auto settings =
        std::make_unique<QSettings>(tree.path(options.settingsFile), QSettings::IniFormat);
    return std::make_unique<AppModel>(Places::at(home(), root()), options.isDemo, options.tools,
                                      std::move(settings), nullptr, std::move(workspace));
}

bool loadAndWait(AppModel& model) {
    QSignalSpy loaded(&model, &AppModel::appsLoaded);
    model.loadApps();
    // wait() counts only a signal that arrives while it runs, so one emitted directly inside
    // loadApps() would end in a time-out.
    return loaded.wait(waitMilliseconds);
}

bool selectAndWait(AppModel& model, const QString& bundle) {
    QSignalSpy finished(&model, &AppModel::scanFinished);
    model.setSelectedAppID(bundle);
    return finished.wait(waitMilliseconds);
}

ScanGate::ScanGate(const QStringList& names) {
    for (const QString& name : names)
        m_gates.emplace(name, std::make_shared<QSemaphore>());
}

ScanGate::~ScanGate() {
    for (auto& [name, gate] : m_gates)
        gate->release(1000);
}

BackgroundJobs ScanGate::jobs() const {
    BackgroundJobs jobs;
    // The captures share ownership of the semaphores and the counter, so a running job may outlive
    // the gate. The initializer copies the job that was set before this assignment replaces it.
    jobs.scanApp = [gates = m_gates, finished = m_finished,
                    scan = jobs.scanApp](const AppInfo& selected, const QList<AppInfo>& others,
                                         const Places& places) {
        // at() throws for a name the constructor was not given, so each application scanned
        // through these jobs needs a gate.
        gates.at(selected.name)->acquire();
        AppScan result = scan(selected, others, places);
        finished->fetchAndAddOrdered(1);
        return result;
    };
    return jobs;
}
