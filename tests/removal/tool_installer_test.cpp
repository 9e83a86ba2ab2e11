// Flatpak through the real flatpak command on an installation built here from local files;
// snaps through a stand-in for `snap`, since snapd cannot run in this container.
#include "model/remove_app.h"
#include "removal/fake_tool.h"
#include "removal/installer.h"
#include "support/tree_builder.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString flatpakID = QStringLiteral("org.ornivex.TestApp");

// The home given here does not exist, so a plan made with this context depends on the tools and
// the root alone. A root other than "/" stands for a prepared tree.
InstallerContext contextWith(const SystemTools& tools, const QString& root = QStringLiteral("/")) {
    return {Places::at(FilePath(QStringLiteral("/nonexistent-home")), FilePath(root)), tools};
}

AppInfo snapApp() {
    AppInfo app;
    app.url = FilePath(QStringLiteral("/snap/example/current"));
    app.name = QStringLiteral("Example");
    app.bundleID = QStringLiteral("example");
    app.kind = AppKind::snap;
    return app;
}

// FLATPAK_USER_DIR makes `--user` mean the given installation instead of the account's own.
// `flatpak info` exits with 0 only for an ID installed there, so the exit code is the answer.
bool flatpakKnows(const QString& installation) {
    QProcess info;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FLATPAK_USER_DIR"), installation);
    info.setProcessEnvironment(environment);
    info.start(QStringLiteral("flatpak"), {"info", "--user", flatpakID});
    info.waitForFinished();
    return info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

Leftover leftoverAt(const QString& path) {
    Leftover item;
    item.url = FilePath(path);
    item.category = LeftoverCategory::appSupport;
    item.match = MatchKind::name;
    item.size = 7;
    return item;
}

} // namespace

// The tests take a plan from Installers::planFor and hand it to Installers::run or removeApp. With
// a fake tool, the log it writes tells what was started: an empty log means that the tool did not
// run.
class ToolInstallerTest : public QObject {
    Q_OBJECT

private slots:
    void snapOutcomes_data();
    void snapOutcomes();
    void missingToolIsAFailureThatSaysSo();
    void preparedTreeRunsNoTool();
    void flatpakUninstallsFromTheInstallationItWasFoundIn();
    void flatpakWithoutAKnownInstallationIsNotTouched();
};

void ToolInstallerTest::snapOutcomes_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<InstallerOutcome>("outcome");
    QTest::addColumn<QString>("reason");

    QTest::newRow("removed") << "exit 0" << InstallerOutcome::removed << "";
    // The script prints two lines before it fails, and only the second may become the reason;
    // "Checking" must not show up in it.
    QTest::newRow("refused by snapd, last line is the reason")
        << "echo 'Checking'; echo 'error: access denied (try with sudo)'; exit 1"
        << InstallerOutcome::failed << "error: access denied (try with sudo)";
    // With nothing printed there is no line to quote, so the reason is put together from the
    // tool's name and its exit code, here 3.
    QTest::newRow("silent failure")
        << "exit 3" << InstallerOutcome::failed << "snap failed with status 3";
}

void ToolInstallerTest::snapOutcomes() {
    QFETCH(QString, body);
    QFETCH(InstallerOutcome, outcome);
    QFETCH(QString, reason);
    TreeBuilder tree;
    const QString log = tree.path("log");
    SystemTools tools;
    // The script logs its arguments before the row's body runs, because each body ends in `exit`;
    // appended after it, the logging would not be reached.
    tools.snap = writeFakeTool(tree.path("snap"), "echo \"$@\" >> '" + log + "'\n" + body);

    const auto plan = Installers::planFor(snapApp(), contextWith(tools));
    QVERIFY(plan && !plan->problem && !plan->skipReason);
    const InstallerStep step = Installers::run(*plan, false, contextWith(tools));
    QCOMPARE(step.outcome, outcome);
    QCOMPARE(step.reason, reason);
    QCOMPARE(step.name, QStringLiteral("example"));
    // The whole log is compared, so a second call would fail the test as well as a wrong one. The
    // `--` ends the options: an ID that began with a dash would still be read as a name.
    QCOMPARE(logLines(log), QStringList{"remove -- example"});
}

void ToolInstallerTest::missingToolIsAFailureThatSaysSo() {
    SystemTools tools;
    tools.snap = QStringLiteral("/nonexistent/snap");
    tools.flatpak = QStringLiteral("/nonexistent/flatpak");
    // The missing program is noticed while planning: the plan still exists, but carries a problem
    // to show before anything is removed.
    const auto plan = Installers::planFor(snapApp(), contextWith(tools));
    QVERIFY(plan && plan->problem);
    QVERIFY2(plan->problem->contains("snap is not installed"), qPrintable(*plan->problem));

    TreeBuilder home;
    // A real file, so that the checks below can tell whether the removal went on to the leftovers.
    const QString leftover = home.file("Library/Caches/example/cache");
    const RemovalReport report =
        removeApp({{snapApp()},
                   {leftoverAt(leftover)},
                   Remover::Mode::permanent,
                   Places::at(FilePath(home.root()), FilePath(QStringLiteral("/"))),
                   tools,
                   false,
                   false,
                   /*monitor=*/nullptr,
                   {{snapApp().id(), *plan}},
                   false,
                   {},
                   {}});
    // The plan's problem is reported word for word as the reason. The uninstall counts as the one
    // failure, and the leftover stays on disk, since the app it belongs to is still installed.
    QCOMPARE(report.installer()->outcome, InstallerOutcome::failed);
    QCOMPARE(report.installer()->reason, *plan->problem);
    QVERIFY(QFileInfo::exists(leftover));
    QCOMPARE(report.failed().size(), 1);
}

void ToolInstallerTest::preparedTreeRunsNoTool() {
    TreeBuilder tree;
    const QString log = tree.path("log");
    SystemTools tools;
    tools.snap = writeFakeTool(tree.path("snap"), "echo ran >> '" + log + "'");
    // Here the root is the temporary tree instead of "/". The tool exists and would run, so the
    // skip can only come from the root.
    const InstallerContext prepared = contextWith(tools, tree.root());
    const auto plan = Installers::planFor(snapApp(), prepared);
    QVERIFY(plan && plan->skipReason);
    QCOMPARE(Installers::run(*plan, true, prepared).outcome, InstallerOutcome::skipped);
    QVERIFY(logLines(log).isEmpty());
}

void ToolInstallerTest::flatpakUninstallsFromTheInstallationItWasFoundIn() {
    // A missing flatpak fails the test instead of skipping it, so a machine set up incompletely
    // does not pass unnoticed.
    if (QStandardPaths::findExecutable(QStringLiteral("flatpak")).isEmpty())
        QFAIL("flatpak is missing: scripts/bootstrap installs it");
    TreeBuilder tree;
    // This is the place below the home where flatpak keeps a user's installation, so a plan made
    // for that home can be expected to arrive at the same folder.
    const QString installation = tree.path("home/.local/share/flatpak");
    QProcess make;
    // Both channels are read as one, so the failure message below also holds what the script wrote
    // to standard error.
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral(ORNIVEX_TEST_SUPPORT "/make-test-flatpak"),
               {tree.folder("work"), installation});
    QVERIFY(make.waitForFinished(120'000));
    const QByteArray output = make.readAll();
    QVERIFY2(make.exitCode() == 0, output.constData());
    QVERIFY(flatpakKnows(installation));

    AppInfo app;
    // On success the script's whole output is taken as the path of the installed app. Anything
    // else it printed would end up in the path.
    app.url = FilePath(QString::fromUtf8(output.trimmed()));
    app.name = QStringLiteral("Ornivex Test Flatpak");
    app.bundleID = flatpakID;
    app.kind = AppKind::flatpak;
    app.installation = QStringLiteral("user");
    const InstallerContext context{
        Places::at(FilePath(tree.path("home")), FilePath(QStringLiteral("/"))), {}};
    const auto plan = Installers::planFor(app, context);
    QVERIFY(plan && !plan->problem);
    // The app says only "user"; the folder has to be worked out from the home in the context,
    // which gives home/.local/share/flatpak inside the tree.
    QCOMPARE(plan->installationFolder, installation);

    const InstallerStep step = Installers::run(*plan, false, context);
    QCOMPARE(step.outcome, InstallerOutcome::removed);
    // Asked twice, once of flatpak and once of the disk, so neither a forgotten entry nor a folder
    // left behind passes.
    QVERIFY(!flatpakKnows(installation));
    QVERIFY(!QFileInfo::exists(app.url.path()));
}

void ToolInstallerTest::flatpakWithoutAKnownInstallationIsNotTouched() {
    TreeBuilder tree;
    const QString log = tree.path("log");
    SystemTools tools;
    tools.flatpak = writeFakeTool(tree.path("flatpak"), "echo ran >> '" + log + "'");
    AppInfo app;
    app.url = FilePath(QStringLiteral("/somewhere/else/org.ornivex.TestApp"));
    app.bundleID = flatpakID;
    app.kind = AppKind::flatpak;
    // First no installation is recorded, then "user" is, though the app's path lies under
    // /somewhere/else. Neither is enough to tell where to uninstall from: planning reports a
    // problem, and running such a plan fails.
    for (const std::optional<QString>& installation :
         {std::optional<QString>(), std::optional<QString>("user")}) {
        app.installation = installation;
        const auto plan = Installers::planFor(app, contextWith(tools));
        QVERIFY(plan && plan->problem);
        QCOMPARE(Installers::run(*plan, false, contextWith(tools)).outcome,
                 InstallerOutcome::failed);
    }
    // Read after both rounds, so a start of the tool in either of them shows here.
    QVERIFY(logLines(log).isEmpty());
}

QTEST_GUILESS_MAIN(ToolInstallerTest)
#include "tool_installer_test.moc"
