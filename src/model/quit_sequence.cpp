#include "model/quit_sequence.h"

#include <QTimer>

#include <memory>

namespace {

struct QuitState {
    RunningApplications& running;
    QList<RunningInstance> instances;
    QuitTimings timings;
    QObject* context;
    std::function<void()> done;
    int pollsPassed = 0;

    bool allTerminated() const {
        for (const RunningInstance& instance : instances) {
            if (!running.isTerminated(instance))
                return false;
        }
        return true;
    }
};

void forceRemaining(const std::shared_ptr<QuitState>& state) {
    for (const RunningInstance& instance : state->instances) {
        if (!state->running.isTerminated(instance))
            state->running.forceTerminate(instance);
    }
    QTimer::singleShot(state->timings.afterForcedQuit, Qt::PreciseTimer, state->context,
                       [state] { state->done(); });
}

void poll(const std::shared_ptr<QuitState>& state) {
    // Precise timers: a coarse one may fire 5 % early, and the waits are promised in full.
    QTimer::singleShot(state->timings.pollInterval, Qt::PreciseTimer, state->context, [state] {
        if (++state->pollsPassed >= state->timings.polls)
            forceRemaining(state);
        else if (state->allTerminated())
            state->done();
        else
            poll(state);
    });
}

} // namespace

QList<RunningInstance> runningInstancesOf(const RunningApplications& running, const AppInfo& app,
                                          const FilePath& root) {
    if (!app.bundleID)
        return {};
    switch (app.kind) {
    case AppKind::bundle:
    case AppKind::appImage:
        return running.instances(*app.bundleID, app.url);
    case AppKind::package:
    case AppKind::desktopEntry:
        break;
    case AppKind::flatpak:
    case AppKind::snap:
        return {};
    }
    if (!app.executableName || app.executableName->contains(u'/'))
        return {};
    // Where packages put the programs their desktop entries run.
    static const QStringList programFolders{"usr/bin",       "bin",       "usr/sbin",       "sbin",
                                            "usr/local/bin", "usr/games", "usr/local/games"};
    QList<RunningInstance> found;
    for (const QString& folder : programFolders)
        found +=
            running.instances(*app.bundleID, root.appending(folder).appending(*app.executableName));
    return found;
}

void quitInstances(RunningApplications& running, const QList<RunningInstance>& instances,
                   const QuitTimings& timings, QObject* context, std::function<void()> done) {
    if (instances.isEmpty()) {
        done();
        return;
    }
    for (const RunningInstance& instance : instances)
        running.terminate(instance);
    auto state = std::make_shared<QuitState>(
        QuitState{running, instances, timings, context, std::move(done)});
    if (state->allTerminated())
        state->done();
    else
        poll(state);
}
