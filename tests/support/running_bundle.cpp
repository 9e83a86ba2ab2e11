/*
 * Builds a bundle around a copy of a real program and starts it, so that tests have a process
 * whose executable lies inside the bundle. bundleRunning() must come before either start function.
 */
#include "support/running_bundle.h"

#include <QFile>

namespace {

const QString executableName = QStringLiteral("program");

} // namespace

QString bundleRunning(TreeBuilder& tree, const QString& bundle, const QString& bundleID,
                      const QString& program) {
    const QString path =
        tree.bundle(bundle, {{QStringLiteral("CFBundleIdentifier"), bundleID},
                             {QStringLiteral("CFBundleExecutable"), executableName}});
    // QFile::copy creates no folders, so this one must exist first.
    tree.folder(bundle + QStringLiteral("/Contents/MacOS"));
    if (!QFile::copy(program, executableOf(path)))
        qFatal("cannot copy %s into %s", qPrintable(program), qPrintable(path));
    return path;
}

void EndProcess::operator()(QProcess* process) const {
    process->kill();
    // Waits for the killed process to end before its QProcess is deleted.
    process->waitForFinished();
    delete process;
}

QString executableOf(const QString& bundle) {
    return bundle + QStringLiteral("/Contents/MacOS/") + executableName;
}

ChildProcess startInside(const QString& bundle, const QStringList& arguments) {
    ChildProcess process(new QProcess);
    process->start(executableOf(bundle), arguments);
    if (!process->waitForStarted())
        qFatal("cannot start %s: %s", qPrintable(bundle), qPrintable(process->errorString()));
    return process;
}

ChildProcess startStubbornInside(const QString& bundle) {
    // The copied program has to be a shell, as it receives "-c". It ignores SIGTERM and then
    // blocks on read, so it stays alive until killed.
    auto process = startInside(
        bundle, {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo ready; read line")});
    // The trap must be in place before a test sends its request.
    if (!process->waitForReadyRead())
        qFatal("the stubborn shell in %s did not start", qPrintable(bundle));
    return process;
}
