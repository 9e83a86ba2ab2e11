#include "model/quit_sequence.h"
#include "support/running_bundle.h"

#include <QElapsedTimer>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QString writerID = u"com.acme.writer"_s;

} // namespace

class QuitSequenceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingToWaitForEndsAtOnce() {
        TreeBuilder tree;
        const QString writer = bundleRunning(tree, u"Applications/Writer.app"_s, writerID);
        const auto running = makeSystemRunningApplications();
        bool done = false;
        quitInstances(*running, {}, {}, this, [&] { done = true; });
        QVERIFY(done);

        // Gone between the listing and the request: the first check finds it terminated.
        const ChildProcess process = startInside(writer, {u"60"_s});
        const QList<RunningInstance> instances = running->instances(writerID, FilePath(writer));
        QCOMPARE(instances.size(), 1);
        process->kill();
        QVERIFY(process->waitForFinished());
        done = false;
        quitInstances(*running, instances, {}, this, [&] { done = true; });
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
        const ChildProcess quitting = startInside(obliging, {u"60"_s});
        const auto running = makeSystemRunningApplications();
        // Both run from inside Writer's bundle.
        const QList<RunningInstance> instances = running->instances(writerID, FilePath(stubborn));
        QCOMPARE(instances.size(), 2);

        const QuitTimings timings{std::chrono::milliseconds(40), 5, std::chrono::milliseconds(100)};
        QElapsedTimer clock;
        clock.start();
        bool done = false;
        quitInstances(*running, instances, timings, this, [&] { done = true; });
        QVERIFY(!done);
        QTRY_COMPARE(quitting->state(), QProcess::NotRunning);
        QCOMPARE(quitting->exitCode(), SIGTERM);
        QTRY_VERIFY(done);
        QVERIFY2(clock.elapsed() >= 5 * 40 + 100, qPrintable(QString::number(clock.elapsed())));
        QTRY_COMPARE(ignoring->state(), QProcess::NotRunning);
        QCOMPARE(ignoring->exitCode(), SIGKILL);
    }
};

QTEST_MAIN(QuitSequenceTest)
#include "quit_sequence_test.moc"
