#include "model/quit_sequence.h"

#include "base/desktop_entry.h"
#include "platform/desktop_entry_file.h"

#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

struct QuitState {
    RunningApplications& running;
    QList<RunningInstance> instances;
    QuitTimings timings;
    QObject* context;
    QuitDone done;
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
    QList<RunningInstance> forced;
    for (const RunningInstance& instance : state->instances) {
        if (state->running.isTerminated(instance))
            continue;
        state->running.forceTerminate(instance);
        forced.append(instance);
    }
    // All may have quit between the last poll and now; then nothing was forced.
    QTimer::singleShot(state->timings.afterForcedQuit, Qt::PreciseTimer, state->context,
                       [state, forced] { state->done(forced); });
}

void poll(const std::shared_ptr<QuitState>& state) {
    // Precise timers: a coarse one may fire 5 % early, and the waits are promised in full.
    QTimer::singleShot(state->timings.pollInterval, Qt::PreciseTimer, state->context, [state] {
        if (++state->pollsPassed >= state->timings.polls)
            forceRemaining(state);
        else if (state->allTerminated())
            state->done({});
        else
            poll(state);
    });
}

// Where the program a desktop entry runs may lie: the path its Exec names, else the folders
// packages put programs in. The system tells a process by its executable, so that is what a
// desktop's application is known by among the running processes.
QList<FilePath> programPaths(const AppInfo& app, const FilePath& root) {
    QList<FilePath> paths;
    const std::optional<DesktopEntry> entry =
        app.desktopFile ? DesktopEntryFile::read(app.desktopFile->path()) : std::nullopt;
    const QString written = entry ? programOf(entry->execArguments()) : QString();
    if (written.startsWith(u'/')) {
        // A prepared tree's entries may name the program below the tree or as on the disk.
        paths.append(FilePath(written).standardised());
        if (root.path() != u"/")
            paths.append(FilePath(root.path() + written).standardised());
        return paths;
    }
    static const QStringList programFolders{"usr/bin",       "bin",       "usr/sbin",       "sbin",
                                            "usr/local/bin", "usr/games", "usr/local/games"};
    for (const QString& folder : programFolders)
        paths.append(root.appending(folder).appending(*app.executableName));
    return paths;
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
    // An entry that runs a shell or an interpreter ("sh -c ...") names no program of its own:
    // every script's processes would be taken for the application's.
    if (!app.executableName || app.executableName->contains(u'/') ||
        isInterpreter(*app.executableName))
        return {};
    QList<RunningInstance> found;
    for (const FilePath& program : programPaths(app, root)) {
        // /bin/x and /usr/bin/x are one file where /bin leads to /usr/bin.
        for (const RunningInstance& instance : running.instances(*app.bundleID, program)) {
            if (!found.contains(instance))
                found.append(instance);
        }
    }
    return found;
}

void quitInstances(RunningApplications& running, const QList<RunningInstance>& instances,
                   const QuitTimings& timings, QObject* context, QuitDone done) {
    if (instances.isEmpty()) {
        done({});
        return;
    }
    for (const RunningInstance& instance : instances)
        running.terminate(instance);
    auto state = std::make_shared<QuitState>(
        QuitState{running, instances, timings, context, std::move(done)});
    if (state->allTerminated())
        state->done({});
    else
        poll(state);
}

void quitApplications(RunningApplications& running, const QList<AppInfo>& apps,
                      const FilePath& root, const QuitTimings& timings, QObject* context,
                      std::function<void(const QStringList& forcedNames)> done) {
    QList<QList<RunningInstance>> instancesByApp;
    QList<RunningInstance> all;
    for (const AppInfo& app : apps) {
        instancesByApp.append(runningInstancesOf(running, app, root));
        all += instancesByApp.last();
    }
    quitInstances(
        running, all, timings, context,
        [apps, instancesByApp, done = std::move(done)](const QList<RunningInstance>& forced) {
            QStringList names;
            for (qsizetype i = 0; i < apps.size(); ++i) {
                const bool wasForced = std::any_of(
                    instancesByApp[i].begin(), instancesByApp[i].end(),
                    [&](const RunningInstance& instance) { return forced.contains(instance); });
                if (wasForced && !names.contains(apps[i].name))
                    names.append(apps[i].name);
            }
            done(names);
        });
}
