/*
 * Starts real child processes from bundle folders in a built tree and checks what the system's
 * implementation reports about them and does to them. Each test gives its bundles one identifier,
 * runs a program inside at least one of them and asks for the running instances by identifier and
 * path. Several tests then hand a listed instance back to terminate, forceTerminate or
 * isTerminated. An instance carries a process id and a start time, and only the two together name
 * a process.
 */
#include "platform/running_applications.h"
#include "support/running_bundle.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Shared by every bundle here, copies included, so the identifier alone cannot tell them apart.
const QString writerID = u"com.acme.writer"_s;

// Keeps the order and drops the start times, which a test cannot predict, so comparing with a
// literal list checks which processes were found and how many.
QList<qint64> pidsOf(const QList<RunningInstance>& instances) {
    QList<qint64> pids;
    for (const RunningInstance& instance : instances)
        pids.append(instance.pid);
    return pids;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// it is named after.
class RunningApplicationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One process runs in each of three bundles with the same identifier. Matching by identifier
    // would list three processes and matching by path prefix two, where only one is right.
    void listsOnlyProcessesInsideTheBundle() {
        TreeBuilder tree;
        const QString writer = bundleRunning(tree, u"Applications/Writer.app"_s, writerID);
        const QString copy = bundleRunning(tree, u"Elsewhere/Writer.app"_s, writerID);
        // Its path begins with the bundle's, but it is another folder.
        const QString longer = bundleRunning(tree, u"Applications/Writer.app2"_s, writerID);
        const ChildProcess inside = startInside(writer, {u"60"_s});
        const ChildProcess elsewhere = startInside(copy, {u"60"_s});
        const ChildProcess beside = startInside(longer, {u"60"_s});

        const auto running = makeSystemRunningApplications();
        QCOMPARE(pidsOf(running->instances(writerID, FilePath(writer))),
                 QList<qint64>{inside->processId()});
        // The same folder with /./ added must give the same answer, so the paths cannot be
        // compared as typed.
        QCOMPARE(pidsOf(running->instances(writerID, FilePath(writer + u"/./"_s))),
                 QList<qint64>{inside->processId()});
        QVERIFY(running->instances(writerID, FilePath(tree.path(u"Applications/Notes.app"_s)))
                    .isEmpty());
    }

    // The system names a process's executable with every link on its path resolved; the
    // bundle the user chose may lie behind one.
    void findsTheBundleThroughALinkedFolder() {
        TreeBuilder tree;
        const QString writer = bundleRunning(tree, u"Applications/Writer.app"_s, writerID);
        tree.link(u"Linked"_s, tree.path(u"Applications"_s));
        // Started by its direct path while the query goes through Linked, so the two meet only
        // once the link is resolved.
        const ChildProcess inside = startInside(writer, {u"60"_s});

        const auto running = makeSystemRunningApplications();
        QCOMPARE(pidsOf(running->instances(writerID, FilePath(tree.path(u"Linked/Writer.app"_s)))),
                 QList<qint64>{inside->processId()});
    }

    // With root's rights a signal reaches every user's processes: another user running the
    // same bundle is not Ornivex's to quit.
    void listsOnlyTheInvokingUsersProcesses() {
        if (geteuid() != 0)
            QSKIP("needs root, to start the bundle as another user");
        // The top folder is then opened to mode 0755, because nobody must be able to pass through
        // it to reach the program.
        TreeBuilder tree;
        ::chmod(QFile::encodeName(tree.root()).constData(), 0755);
        const QString writer = bundleRunning(tree, u"Applications/Writer.app"_s, writerID);
        const ChildProcess own = startInside(writer, {u"60"_s});
        QProcess other;
        // --clear-groups also drops root's supplementary groups, so that nothing of root's
        // identity stays with the process.
        other.start(u"setpriv"_s, {u"--reuid=nobody"_s, u"--regid=nogroup"_s, u"--clear-groups"_s,
                                   executableOf(writer), u"60"_s});
        QVERIFY(other.waitForStarted());
        // setpriv replaces itself with the bundle's program; wait until it has.
        QTRY_COMPARE(QFileInfo(u"/proc/%1/exe"_s.arg(other.processId())).symLinkTarget(),
                     executableOf(writer));

        const auto running = makeSystemRunningApplications();
        // Both processes run the same executable, so only their user can keep the second one out
        // of the list.
        QCOMPARE(pidsOf(running->instances(writerID, FilePath(writer))),
                 QList<qint64>{own->processId()});
        other.kill();
        other.waitForFinished();
    }

    void terminateAndForceEndTheProcess_data() {
        QTest::addColumn<bool>("stubborn");
        QTest::newRow("quits when asked") << false;
        QTest::newRow("ignores the request") << true;
    }
    // The plain row must end on terminate alone, while the stubborn one must outlive it and end on
    // forceTerminate.
    void terminateAndForceEndTheProcess() {
        QFETCH(bool, stubborn);
        TreeBuilder tree;
        const QString writer = bundleRunning(tree, u"Applications/Writer.app"_s, writerID,
                                             stubborn ? u"/bin/sh"_s : u"/bin/sleep"_s);
        const ChildProcess process =
            stubborn ? startStubbornInside(writer) : startInside(writer, {u"60"_s});
        const auto running = makeSystemRunningApplications();
        const QList<RunningInstance> instances = running->instances(writerID, FilePath(writer));
        QCOMPARE(instances.size(), 1);
        QVERIFY(!running->isTerminated(instances.first()));

        running->terminate(instances.first());
        if (stubborn) {
            // A check made at once could pass merely because the signal had not been handled yet,
            // hence the 300 ms.
            QTest::qWait(300);
            QVERIFY(!running->isTerminated(instances.first()));
            running->forceTerminate(instances.first());
        }
        QTRY_VERIFY(running->isTerminated(instances.first()));
        // isTerminated can be true before Qt has reaped the child, so the state is polled before
        // the exit status is read.
        QTRY_COMPARE(process->state(), QProcess::NotRunning);
        QCOMPARE(process->exitStatus(), QProcess::CrashExit);
        // After a crash exit on Unix, Qt gives the signal's number as the exit code, so this tells
        // which of the two requests ended the child.
        QCOMPARE(process->exitCode(), stubborn ? SIGKILL : SIGTERM);
    }

    void aProcessGoneBeforeTheSignalIsLeftAlone() {
        TreeBuilder tree;
        const QString writer = bundleRunning(tree, u"Applications/Writer.app"_s, writerID);
        const ChildProcess process = startInside(writer, {u"60"_s});
        const auto running = makeSystemRunningApplications();
        const QList<RunningInstance> instances = running->instances(writerID, FilePath(writer));
        QCOMPARE(instances.size(), 1);
        process->kill();
        // This reaps the child; until then its id would still exist as a zombie.
        QVERIFY(process->waitForFinished());
        running->terminate(instances.first());
        running->forceTerminate(instances.first());
        QVERIFY(running->isTerminated(instances.first()));
    }

    // The kernel hands out process ids again, so an id in use proves nothing by itself. The
    // instance must read as terminated although its id is alive, and neither signal may reach the
    // child.
    void aReusedProcessIDIsNeverSignalled() {
        TreeBuilder tree;
        const QString writer = bundleRunning(tree, u"Applications/Writer.app"_s, writerID);
        const ChildProcess process = startInside(writer, {u"60"_s});
        const auto running = makeSystemRunningApplications();
        // With an empty list, value(0) gives a default instance, and the pid comparison reports
        // the failure instead of an access out of range.
        RunningInstance earlier = running->instances(writerID, FilePath(writer)).value(0);
        QCOMPARE(earlier.pid, process->processId());
        // The same id with another start time: a process that ended long ago.
        earlier.startTime -= 1;
        QVERIFY(running->isTerminated(earlier));
        running->terminate(earlier);
        running->forceTerminate(earlier);
        // False means that the 300 ms ran out with the child alive. SIGKILL cannot be ignored, so
        // a signal sent by mistake would show here.
        QVERIFY(!process->waitForFinished(300));
        QCOMPARE(process->state(), QProcess::Running);
    }

    // A killed process keeps its id until its parent waits for it. The test holds that wait back,
    // so looking only at whether the id exists would call the process running.
    void aZombieCountsAsTerminated() {
        TreeBuilder tree;
        const QString writer = bundleRunning(tree, u"Applications/Writer.app"_s, writerID);
        // Spawned by hand, so that no one reaps it while the test looks.
        const QByteArray program = QFile::encodeName(executableOf(writer));
        // The array must end with a null pointer, and program must outlive the call because argv
        // points into it.
        char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("60"), nullptr};
        pid_t pid = 0;
        QCOMPARE(::posix_spawn(&pid, program.constData(), nullptr, nullptr, argv, environ), 0);
        const auto running = makeSystemRunningApplications();
        QTRY_COMPARE(pidsOf(running->instances(writerID, FilePath(writer))), QList<qint64>{pid});
        const RunningInstance instance = running->instances(writerID, FilePath(writer)).first();
        QCOMPARE(::kill(pid, SIGKILL), 0);
        QTRY_VERIFY(running->isTerminated(instance));
        QVERIFY(running->instances(writerID, FilePath(writer)).isEmpty());
        int status = 0;
        // The zombie is reaped only now, since both checks above need it to be there.
        QCOMPARE(::waitpid(pid, &status, 0), pid);
    }
};

QTEST_MAIN(RunningApplicationsTest)
#include "running_applications_test.moc"
