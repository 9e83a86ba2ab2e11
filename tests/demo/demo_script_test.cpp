/*
 * Runs scripts/demo as a child process and checks how it treats its arguments. Bad ones must end
 * it with status 2, a single line of error and no output; --help must end it with 0 and name the
 * options. Both tests go through runDemoScript, which gathers status and output into a Run.
 */
#include <QProcess>
#include <QTest>

namespace {

// A status of -1 stands for a run that gave no exit code, because it crashed, timed out or did not
// start; it matches neither expected status.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run runDemoScript(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(ORNIVEX_SOURCE_DIR "/scripts/demo"), arguments);
    if (!process.waitForFinished(10'000)) {
        // The script is killed and then waited for, so that the QProcess is not destroyed while
        // its child still runs.
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class DemoScriptTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void badArgumentsStopBeforeAnythingRuns_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{"--fast"};
        QTest::newRow("stray word") << QStringList{"Acme Writer"};
        QTest::newRow("select without a name") << QStringList{"--select"};
        QTest::newRow("select an empty name") << QStringList{"--select="};
        // Rows mix "--window VALUE" with "--window=VALUE", so both spellings meet the same checks.
        QTest::newRow("capital X") << QStringList{"--window", "1280X800"};
        QTest::newRow("one number") << QStringList{"--window", "1280"};
        QTest::newRow("three numbers") << QStringList{"--window=1280x800x2"};
        QTest::newRow("a word") << QStringList{"--window", "abcx800"};
        QTest::newRow("zero width") << QStringList{"--window", "0x480"};
        QTest::newRow("both appearances") << QStringList{"--dark", "--light"};
        QTest::newRow("snapshot in a missing folder") << QStringList{"--snapshot", "/none/x.png"};
        QTest::newRow("snapshot onto a folder") << QStringList{"--snapshot", "/tmp"};
        QTest::newRow("a layout given a value") << QStringList{"--linux=yes"};
    }
    void badArgumentsStopBeforeAnythingRuns() {
        QFETCH(QStringList, arguments);
        const Run run = runDemoScript(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        // One newline in all means the message is exactly one line, with no usage text after it.
        QVERIFY2(run.err.startsWith("scripts/demo: ") && run.err.count('\n') == 1,
                 qPrintable(run.err));
    }

    void helpListsEveryOption() {
        const Run run = runDemoScript({"--help"});
        QCOMPARE(run.status, 0);
        for (const char* option : {"--linux", "--dark", "--light", "--select NAME",
                                   "--snapshot PATH", "--window WxH", "build/demo.png",
                                   "build/demo-linux.png"})
            QVERIFY2(run.out.contains(option), option);
    }
};

QTEST_MAIN(DemoScriptTest)
#include "demo_script_test.moc"
