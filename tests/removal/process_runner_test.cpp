/*
 * Checks how Platform::run starts a tool and reports its end, and how two classifiers turn such a
 * report into the outcome of an administrator prompt. The first tests run real programs; the last
 * builds its results by hand, so no prompt is shown. Each slot ending in _data fills the rows for
 * the slot of the same name, which QtTest then runs once per row. The `started` flag links both
 * halves: it tells a tool that could not start from one that ended badly.
 */
#include "platform/administrator_prompt.h"
#include "platform/process_runner.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class ProcessRunnerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void run_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        // The order holds only if both channels share one stream. Read apart, they would give
        // "out2" and "err" instead of "outerr2".
        QTest::newRow("both channels, in order, and the status")
            << u"/bin/sh"_s
            << QStringList{u"-c"_s, u"printf out; printf err >&2; printf 2; exit 3"_s} << 3
            << u"outerr2"_s;
        // A shell would expand $HOME, run id and end the command at the semicolon; echo prints the
        // four arguments as given, joined by spaces.
        QTest::newRow("arguments reach the tool untouched by any shell")
            << u"/bin/echo"_s << QStringList{u"$HOME"_s, u"a;b"_s, u"`id`"_s, u"'q'"_s} << 0
            << u"$HOME a;b `id` 'q'\n"_s;
        QTest::newRow("UTF-8 output")
            << u"/bin/echo"_s << QStringList{u"Ünï 日本"_s} << 0 << u"Ünï 日本\n"_s;
        // Octal 377 is the byte 0xFF, which UTF-8 does not use. The whole output is dropped, the
        // good "ok" included, while the status stays 0.
        QTest::newRow("invalid UTF-8 gives no output")
            << u"/bin/sh"_s << QStringList{u"-c"_s, u"printf 'ok\\377'"_s} << 0 << QString();
        // Octal 303 is 0xC3, which opens a two-byte character whose second byte does not follow.
        QTest::newRow("truncated UTF-8 gives no output")
            << u"/bin/sh"_s << QStringList{u"-c"_s, u"printf 'ok\\303'"_s} << 0 << QString();
    }
    void run() {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        const Platform::ProcessResult result = Platform::run(tool, arguments);
        QCOMPARE(result.status, status);
        QCOMPARE(result.output, output);
    }

    void toolsThatCannotStart_data() {
        QTest::addColumn<QString>("tool");
        QTest::newRow("missing") << u"/nonexistent/tool"_s;
        QTest::newRow("not executable") << u"(a plain file)"_s;
        // Callers have to give a full path, even for a tool that PATH would find.
        QTest::newRow("a bare name is not looked up") << u"sh"_s;
    }
    void toolsThatCannotStart() {
        QFETCH(QString, tool);
        QTemporaryDir folder;
        // The row holds only a marker, because the real path is known once the folder exists. The
        // file is created without execute permission, so it cannot start although its contents are
        // a valid script.
        if (tool == u"(a plain file)") {
            tool = folder.filePath(u"plain"_s);
            QFile plain(tool);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.write("#!/bin/sh\n");
        }
        const Platform::ProcessResult result = Platform::run(tool, {});
        QCOMPARE(result.status, -1);
        QVERIFY(!result.output.isEmpty());
        QVERIFY(!result.started);
    }

    // The shell ends by a signal and so has no exit code of its own; the status must still differ
    // from 0.
    void killedToolNeverReadsAsSuccess() {
        const Platform::ProcessResult result =
            Platform::run(u"/bin/sh"_s, {u"-c"_s, u"kill -9 $$"_s});
        QVERIFY(result.status != 0);
    }

    void promptOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("started");
        QTest::addColumn<Platform::PromptOutcome>("scriptingTool");
        QTest::addColumn<Platform::PromptOutcome>("pkexec");
        using enum Platform::PromptOutcome;
        QTest::newRow("success") << 0 << QString() << true << succeeded << succeeded;
        QTest::newRow("cancelled prompt")
            << 1 << QStringLiteral("execution error: User canceled. (-128)") << true << cancelled
            << failed;
        // 126 is how pkexec reports a dismissed dialog; for the scripting tool it is a failure
        // like others.
        QTest::newRow("dismissed polkit prompt") << 126 << QString() << true << failed << cancelled;
        QTest::newRow("tool missing") << -1 << QStringLiteral("pkexec is not installed") << false
                                      << unavailable << unavailable;
        // The same -1 as in the row above, but this tool did start, so the outcome is failed and
        // not unavailable.
        QTest::newRow("killed") << -1 << QString() << true << failed << failed;
        QTest::newRow("any output holding -128")
            << 2 << QStringLiteral("-1280 lines") << true << cancelled << failed;
    }
    void promptOutcomes() {
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(bool, started);
        QFETCH(Platform::PromptOutcome, scriptingTool);
        QFETCH(Platform::PromptOutcome, pkexec);
        const Platform::ProcessResult result{status, output, started};
        QCOMPARE(Platform::promptOutcomeOfScriptingTool(result), scriptingTool);
        QCOMPARE(Platform::promptOutcomeOfPkexec(result), pkexec);
    }
};

QTEST_MAIN(ProcessRunnerTest)
#include "process_runner_test.moc"
