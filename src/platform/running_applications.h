#pragma once

#include "base/file_path.h"

#include <QList>
#include <QString>

#include <memory>

// One running process of an application. The start time travels with the id, so that a
// process id the system has handed to another program since is never signalled.
struct RunningInstance {
    qint64 pid = 0;
    quint64 startTime = 0;

    friend bool operator==(const RunningInstance&, const RunningInstance&) = default;
};

// The running processes of applications, and the requests to end them.
class RunningApplications {
public:
    virtual ~RunningApplications() = default;

    // The processes of the application with `bundleID` whose bundle is `bundle`, or whose
    // executable is the file `bundle`; a copy of the same application elsewhere on the disk is
    // not among them.
    virtual QList<RunningInstance> instances(const QString& bundleID,
                                             const FilePath& bundle) const = 0;
    // Asks the process to quit.
    virtual void terminate(const RunningInstance& instance) = 0;
    // Ends the process whatever it is doing.
    virtual void forceTerminate(const RunningInstance& instance) = 0;
    // True once the process has ended, also when it is a zombie that no one has reaped yet.
    virtual bool isTerminated(const RunningInstance& instance) const = 0;
};

// The operating system's processes. Linux keeps no register of running applications, so a
// process belongs to a bundle when its executable lies inside the bundle's folder.
std::unique_ptr<RunningApplications> makeSystemRunningApplications();
