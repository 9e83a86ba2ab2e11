/*
 * Tests finding the running processes of an application and making them quit, using real child
 * processes. Programs are started from files inside a temporary tree, looked up through the
 * system's running applications, and then asked to quit, with force for those that stay. The
 * completion callback receives what had to be forced, and the tests compare that with the way each
 * child ended. Quitting goes on in the event loop, so the tests have to keep it running until the
 * callback comes.
 */
#include "catalogue/desktop_app.h"
#include "model/quit_sequence.h"
#include "platform/desktop_entry_file.h"
#include "support/linux_tree.h"
#include "support/running_bundle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QString writerID = u"com.acme.writer"_s;

} // namespace

class QuitSequenceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A package's application runs the program its menu entry names; the system names the
    // process by the file that program is, whatever links lead to it. A shell or an
    // interpreter is never taken for the application, or every script would be quit with it.
    void findsADesktopApplicationByTheProgramItsEntryRuns_data() {
        QTest::addColumn<QString>("exec");    // the entry's Exec, ROOT for the tree
        QTest::addColumn<QString>("running"); // the program file started, in the tree
        QTest::addColumn<QString>("link");    // "LINK>TARGET" made first, or empty
        QTest::addColumn<bool>("found");
        QTest::newRow("the program a package installed")
            << u"acme %F"_s << u"/usr/bin/acme"_s << QString() << true;
        // Exec leads to /usr/bin/acme while the process runs /opt/acme/bin/acme-bin, so the two
        // match only once the link is resolved.
        QTest::newRow("a program reached through a link")
            << u"acme"_s << u"/opt/acme/bin/acme-bin"_s << u"/usr/bin/acme>/opt/acme/bin/acme-bin"_s
            << true;
        QTest::newRow("a program Exec names by its path")
            << u"ROOT/opt/Beacon/beacon --x"_s << u"/opt/Beacon/beacon"_s << QString() << true;
        // Comparing file names alone would find this process; the directory has to count as well.
        QTest::newRow("another program of the same name elsewhere")
            << u"acme"_s << u"/opt/other/acme"_s << QString() << false;
        QTest::newRow("a shell's command line")
            << u"sh -c \"exec acme\""_s << u"/usr/bin/sh"_s << QString() << false;
        // Here resolving the link is what reveals the interpreter: judged by the name acme alone,
        // the process would be accepted.
        QTest::newRow("a link that leads to an interpreter")
            << u"acme"_s << u"/usr/bin/python3"_s << u"/usr/bin/acme>/usr/bin/python3"_s << false;
    }
    void findsADesktopApplicationByTheProgramItsEntryRuns() {
        QFETCH(QString, exec);
        QFETCH(QString, running);
        QFETCH(QString, link);
        QFETCH(bool, found);
        LinuxTree linux;
        const QString program = linux.path(running);
        QVERIFY(QFileInfo(program).dir().mkpath(u"."_s));
        // This has to be a copy, since a process started through a link to /bin/sleep would be
        // named by that file, outside the tree. The rows for sh and python3 run the same copy, so
        // they are told apart by path and not by content.
        QVERIFY(QFile::copy(u"/bin/sleep"_s, program));
        if (!link.isEmpty()) {
            const QString from = linux.path(link.section(u'>', 0, 0));
            QVERIFY(QFileInfo(from).dir().mkpath(u"."_s));
            // QFile::link takes the target first and the link's own name second, the reverse of
            // the order in the table.
            QVERIFY(QFile::link(linux.path(link.section(u'>', 1)), from));
        }
        // ROOT becomes the tree's root before the entry is written, so that an absolute Exec path
        // points at the copied program.
        const QString entry = linux.desktopEntry(
            u"/usr/share/applications/acme.desktop"_s,
            {u"Type=Application"_s, u"Name=Acme"_s, u"Exec="_s + QString(exec).replace(u"ROOT"_s, linux.root())});
        AppInfo app;
        app.kind = AppKind::package;
        app.bundleID = u"acme"_s;
        app.desktopFile = FilePath(entry);
        app.executableName = DesktopApp::programName(*DesktopEntryFile::read(entry));
        ChildProcess process(new QProcess);
        // Sleeping for 60 seconds keeps the process alive while the instances are listed.
        process->start(program, {u"60"_s});
        QVERIFY(process->waitForStarted());

        const auto system = makeSystemRunningApplications();
        const QList<RunningInstance> instances =
            runningInstancesOf(*system, app, FilePath(linux.root()));
        QCOMPARE(instances.size(), found ? 1 : 0);
        if (found)
            QCOMPARE(instances.first().pid, process->processId());
    }

    void nothingToWaitForEndsAtOnce() {
        TreeBuilder tree;
        const QString writer = bundleRunning(tree, u"Applications/Writer.app"_s, writerID);
        const auto running = makeSystemRunningApplications();
        bool done = false;
        // Sets the flag only if it is called with an empty list, so one check covers both that the
        // callback ran and that nothing was forced.
        const auto nothingForced = [&](const QList<RunningInstance>& forced) {
            done = forced.isEmpty();
        };
        quitInstances(*running, {}, {}, this, nothingForced);
        // No event loop runs between the call and this check, so the callback has to come before
        // quitInstances returns.
        QVERIFY(done);

        // Gone between the listing and the request: the first check finds it terminated.
        const ChildProcess process = startInside(writer, {u"60"_s});
        const QList<RunningInstance> instances = running->instances(writerID, FilePath(writer));
        QCOMPARE(instances.size(), 1);
        process->kill();
        // A killed child stays in the process table until it is waited for; without this the first
        // check might still find it.
        QVERIFY(process->waitForFinished());
        done = false;
        quitInstances(*running, instances, {}, this, nothingForced);
        QVERIFY(done);
    }

    void theForcedQuitComesAfterTheLastPoll() {
        TreeBuilder tree;
        const QString stubborn =
            bundleRunning(tree, u"Applications/Writer.app"_s, writerID, u"/bin/sh"_s);
        const QString obliging =
            bundleRunning(tree, u"Applications/Writer.app/Contents/Helpers/Agent.app"_s,
                          u"com.acme.writer.agent"_s);
        const ChildProcess ignoring = startStubbornInside(stubborn);
        const qint64 ignoringID = ignoring->processId();
        const ChildProcess quitting = startInside(obliging, {u"60"_s});
        const auto running = makeSystemRunningApplications();
        // Both run from inside Writer's bundle.
        const QList<RunningInstance> instances = running->instances(writerID, FilePath(stubborn));
        QCOMPARE(instances.size(), 2);

        // Five polls 40 ms apart and a further 100 ms give the earliest end the test accepts: 5 *
        // 40 + 100 = 300 ms.
        const QuitTimings timings{std::chrono::milliseconds(40), 5, std::chrono::milliseconds(100)};
        QElapsedTimer clock;
        clock.start();
        bool done = false;
        QList<RunningInstance> forced;
        quitInstances(*running, instances, timings, this, [&](const QList<RunningInstance>& ended) {
            forced = ended;
            done = true;
        });
        // Both processes were alive at the request, so the end may come only later, from the event
        // loop that the QTRY macros run.
        QVERIFY(!done);
        QTRY_COMPARE(quitting->state(), QProcess::NotRunning);
        // For a child ended by a signal, QProcess on Unix gives the signal's number as the exit
        // code. This tells a process that quit when asked from one that was killed.
        QCOMPARE(quitting->exitCode(), SIGTERM);
        QTRY_VERIFY(done);
        // Only the lower bound is checked, since a busy machine may take longer. The clock was
        // started before the request, so it cannot read less than the waiting took.
        QVERIFY2(clock.elapsed() >= 5 * 40 + 100, qPrintable(QString::number(clock.elapsed())));
        // The callback can arrive before QProcess has noticed the child's end, hence the retry.
        QTRY_COMPARE(ignoring->state(), QProcess::NotRunning);
        QCOMPARE(ignoring->exitCode(), SIGKILL);
        // Only the one that ignored the request was forced.
        QCOMPARE(forced.size(), 1);
        QCOMPARE(forced.first().pid, ignoringID);
    }

    // The names the report gives: only an application of which a process had to be forced,
    // not one that quit when asked nor one that was not running.
    void theForcedApplicationsAreNamed() {
        TreeBuilder tree;
        const QString writer =
            bundleRunning(tree, u"Applications/Writer.app"_s, writerID, u"/bin/sh"_s);
        const QString tally = bundleRunning(tree, u"Applications/Tally.app"_s, u"com.acme.tally"_s);
        const QString idle = bundleRunning(tree, u"Applications/Idle.app"_s, u"com.acme.idle"_s);
        const ChildProcess ignoring = startStubbornInside(writer);
        const ChildProcess quitting = startInside(tally, {u"60"_s});
        const auto running = makeSystemRunningApplications();
        const auto appAt = [](const QString& bundle, const QString& name, const QString& id) {
            AppInfo app;
            app.url = FilePath(bundle);
            app.name = name;
            app.bundleID = id;
            return app;
        };
        // Idle is installed but not started, and it stands first, so an application without
        // instances must not end the sequence for those after it.
        const QList<AppInfo> apps{appAt(idle, u"Idle"_s, u"com.acme.idle"_s),
                                  appAt(tally, u"Tally"_s, u"com.acme.tally"_s),
                                  appAt(writer, u"Writer"_s, writerID)};

        const QuitTimings timings{std::chrono::milliseconds(40), 5, std::chrono::milliseconds(100)};
        // Empty until the callback runs, which keeps "not finished yet" apart from "finished with
        // nothing forced".
        std::optional<QStringList> forced;
        quitApplications(*running, apps, FilePath(tree.root()), timings, this,
                         [&](const QStringList& names) { forced = names; });
        QTRY_VERIFY(forced);
        QCOMPARE(*forced, QStringList{u"Writer"_s});
        QTRY_COMPARE(quitting->state(), QProcess::NotRunning);
        QCOMPARE(quitting->exitCode(), SIGTERM);
        QTRY_COMPARE(ignoring->state(), QProcess::NotRunning);
    }
};

QTEST_MAIN(QuitSequenceTest)
#include "quit_sequence_test.moc"
