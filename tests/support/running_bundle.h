#pragma once

#include "support/tree_builder.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// An application bundle whose executable is a copy of a real program, so that a process
// started from it runs from inside the bundle. Returns the bundle's path.
QString bundleRunning(TreeBuilder& tree, const QString& bundle, const QString& bundleID,
                      const QString& program = QStringLiteral("/bin/sleep"));

// The bundle's executable, as bundleRunning placed it.
QString executableOf(const QString& bundle);

// Kills the process, if it still runs, before it is destroyed.
struct EndProcess {
    void operator()(QProcess* process) const;
};
using ChildProcess = std::unique_ptr<QProcess, EndProcess>;

// Starts the bundle's executable with `arguments` and waits until it runs.
ChildProcess startInside(const QString& bundle, const QStringList& arguments);

// A shell started from the bundle that ignores the request to quit and waits on its input,
// without forking: a forked child would run from the bundle too.
ChildProcess startStubbornInside(const QString& bundle);
