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

QList<RunningInstance> runningInstancesOf(const RunningApplications& running, const AppInfo& app) {
    if (!app.bundleID)
        return {};
    return running.instances(*app.bundleID, app.url);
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
