#pragma once

#include "catalogue/app_info.h"
#include "platform/running_applications.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>

// How long quitting an application may take: a check right after the requests and after each
// poll but the last, then the forced quit once the last poll has passed, and a pause for the
// system to tear the processes down.
struct QuitTimings {
    std::chrono::milliseconds pollInterval{200};
    int polls = 25;
    std::chrono::milliseconds afterForcedQuit{500};

    friend bool operator==(const QuitTimings&, const QuitTimings&) = default;
};

// The running processes of `app`; none for an application without a bundle identifier, as
// nothing could tell its processes from another's. A bundle's processes run an executable
// inside it; an AppImage's run the file itself; a package's or a desktop entry's run its
// program from one of the system's program folders below `root`. A Flatpak runs inside its
// sandbox, where no executable path tells it apart, and is left to flatpak.
QList<RunningInstance> runningInstancesOf(const RunningApplications& running, const AppInfo& app,
                                          const FilePath& root);

// Asks every instance to quit, waits for them on `context`'s thread by timers (never by
// blocking it) and forces those that do not quit in time; then calls `done` with the instances
// it had to force. With no instances, or when all have quit at the first check, `done` runs
// before this returns. `running` must outlive the sequence; nothing more happens once
// `context` is destroyed.
using QuitDone = std::function<void(const QList<RunningInstance>& forced)>;
void quitInstances(RunningApplications& running, const QList<RunningInstance>& instances,
                   const QuitTimings& timings, QObject* context, QuitDone done);

// Quits the running processes of all `apps` in one sequence, so that none waits for another's
// timers, and calls `done` with the names of the applications of which some process had to be
// forced, each once, in the order of `apps`; the report owes the user that, as a forced
// application may lose what it had not saved.
void quitApplications(RunningApplications& running, const QList<AppInfo>& apps,
                      const FilePath& root, const QuitTimings& timings, QObject* context,
                      std::function<void(const QStringList& forcedNames)> done);
