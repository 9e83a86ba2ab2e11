// Removes real Debian packages through the real PackageKit daemon on the system bus (started
// here when none runs), and checks the package database with dpkg afterwards.
#include "model/remove_app.h"
#include "removal/installer.h"
#include "support/tree_builder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The plugin depends on the viewer, so the viewer cannot be removed without the plugin going too.
// Most of the tests turn on that relation.
const QString viewer = QStringLiteral("ornivex-test-viewer");
const QString plugin = QStringLiteral("ornivex-test-plugin");
const QString viewerEntry = QStringLiteral("/usr/share/applications/ornivex-test-viewer.desktop");

// Runs a tool to its end with its error output merged into the normal one, so that a failed check
// can show everything it printed. The wait is capped at 300,000 ms, five minutes, because package
// transactions are slow. `status` receives the exit code; the return value tells only whether the
// process exited or crashed.
QProcess::ExitStatus runTool(const QString& program, const QStringList& arguments, int* status,
                             QByteArray* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(300'000);
    *status = process.exitCode();
    if (output)
        *output = process.readAll();
    return process.exitStatus();
}

// Asks dpkg itself, not the code under test. The exit code alone would not do: a package removed
// with its configuration files left behind is still known to dpkg-query, but its status then reads
// "deinstall ok config-files".
bool isInstalled(const QString& package) {
    int status = 0;
    QByteArray output;
    runTool(QStringLiteral("dpkg-query"), {"-W", "-f=${Status}", package}, &status, &output);
    return status == 0 && output.contains("install ok installed");
}

// The plan is found through `desktopFile`, so tests that want another owner, or none, change that
// one field of the result.
AppInfo viewerApp() {
    AppInfo app;
    app.url = FilePath(viewerEntry);
    app.name = QStringLiteral("Ornivex Test Viewer");
    app.bundleID = viewer;
    app.executableName = viewer;
    app.kind = AppKind::package;
    app.desktopFile = FilePath(viewerEntry);
    return app;
}

// The Linux layout in a Home of the test's own, over the machine's one package database.
Places placesOf(const QString& home) {
    return Places::at(FilePath(home), FilePath(QStringLiteral("/")), Layout::linux);
}

// Joins a throwaway Home to the machine's real root: packages are the real ones, while leftovers
// stay inside the test's own folder.
InstallerContext systemContext(const QString& home) {
    return {placesOf(home), SystemTools{}};
}

// The size is that of "opened\n", the seven bytes the tests write at this path.
Leftover leftoverAt(const QString& path) {
    Leftover item;
    item.url = FilePath(path);
    item.category = LeftoverCategory::preferences;
    item.match = MatchKind::name;
    item.size = 7;
    return item;
}

} // namespace

// The tests share one real package database, so what one test removes is gone for the next until
// init installs it again. initTestCase has to come first, as it makes the package files that init
// installs from.
class PackageInstallerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void planNamesTheOwnerAndWhatDependsOnIt();
    void unconfirmedDependentsStopBeforeAnyLeftover();
    void dependentsTheUserWasNotShownAreNeverTaken();
    void removesThePackageAndThenItsLeftovers();
    void refusedAuthorisationLeavesThePackage();
    void entryOfNoPackageCannotBeRemoved();
    void preparedTreeLeavesThePackageDatabaseAlone();

private:
    // Kept for the whole run, since init may need the package files again after any test.
    QTemporaryDir m_packages;
};

void PackageInstallerTest::initTestCase() {
    int status = 0;
    QByteArray output;
    runTool(QStringLiteral(ORNIVEX_TEST_SUPPORT "/system-services"), {}, &status, &output);
    // Status 77 means that the tests cannot run here, which is not a failure. A skip in
    // initTestCase skips all the test functions, so none of them runs without the bus.
    if (status == 77)
        QSKIP("No system bus here and no rights to start one: " + output);
    QVERIFY2(status == 0, output.constData());
    runTool(QStringLiteral(ORNIVEX_TEST_SUPPORT "/make-test-packages"), {m_packages.path()},
            &status, &output);
    QVERIFY2(status == 0, output.constData());
}

// Every test starts from both packages installed, through PackageKit as a user would.
void PackageInstallerTest::init() {
    // Spares a PackageKit transaction after a test that left both packages in place.
    if (isInstalled(viewer) && isInstalled(plugin))
        return;
    int status = 0;
    QByteArray output;
    runTool(QStringLiteral("pkcon"),
            {"-y", "install-local", m_packages.filePath(viewer + "_1.0_all.deb"),
             m_packages.filePath(plugin + "_1.0_all.deb")},
            &status, &output);
    // dpkg's answer decides, not the exit code of pkcon, whose output only serves as the failure
    // message.
    QVERIFY2(isInstalled(viewer) && isInstalled(plugin), output.constData());
}

void PackageInstallerTest::cleanupTestCase() {
    // Through PackageKit, so that its view of the package database stays current.
    int status = 0;
    // One package left is reason enough to ask; with neither installed, no transaction is started.
    if (isInstalled(viewer) || isInstalled(plugin))
        runTool(QStringLiteral("pkcon"), {"-y", "remove", plugin, viewer}, &status);
}

void PackageInstallerTest::planNamesTheOwnerAndWhatDependsOnIt() {
    const auto plan = Installers::planFor(viewerApp(), systemContext(QDir::tempPath()));
    QVERIFY(plan);
    QVERIFY2(!plan->problem, qPrintable(plan->problem.value_or(QString())));
    QCOMPARE(plan->name, viewer);
    QCOMPARE(plan->targets.size(), 1);
    // A PackageKit id has the form name;version;architecture;data. With the semicolon in the
    // prefix, a package whose longer name merely begins like the viewer's does not match.
    QVERIFY(plan->targets.first().startsWith(viewer + u';'));
    QCOMPARE(plan->dependents, QStringList{plugin});
    // Found through the owner of the desktop entry, the name alone does as well.
    AppInfo byName = viewerApp();
    byName.desktopFile.reset();
    byName.packageName = viewer;
    QCOMPARE(Installers::planFor(byName, systemContext(QDir::tempPath()))->targets, plan->targets);
}

// The plan names the plugin as a dependent, but the job says that nobody confirmed it. The package
// step then fails with the plugin in its reason, and the removal goes no further: the state file
// stays and is listed as failed, not silently left out of the report.
void PackageInstallerTest::unconfirmedDependentsStopBeforeAnyLeftover() {
    TreeBuilder home;
    const QString state = home.file(".config/ornivex-test-viewer/state", "opened\n");
    const AppInfo app = viewerApp();
    const RemovalJob job{{app},
                         {leftoverAt(state)},
                         Remover::Mode::permanent,
                         placesOf(home.root()),
                         SystemTools{},
                         false,
                         false,
                         /*monitor=*/nullptr,
                         {{app.id(), *Installers::planFor(app, systemContext(home.root()))}},
                         /*dependentsConfirmed=*/false,
                         {},
                         {}};
    const RemovalReport report = removeApp(job);

    QVERIFY(report.installer());
    QCOMPARE(report.installer()->outcome, InstallerOutcome::failed);
    QVERIFY2(report.installer()->reason.contains(plugin), qPrintable(report.installer()->reason));
    QVERIFY(isInstalled(viewer) && isInstalled(plugin));
    QVERIFY(QFile::exists(state));
    QVERIFY(report.removed().isEmpty());
    QCOMPARE(report.failed().size(), 1);
    QCOMPARE(report.failed().first().url.path(), state);
}

void PackageInstallerTest::dependentsTheUserWasNotShownAreNeverTaken() {
    // The confirmation named no dependent (the plugin appeared after it was shown): PackageKit
    // is asked not to take any, and refuses rather than remove the plugin.
    InstallerPlan plan = *Installers::planFor(viewerApp(), systemContext(QDir::tempPath()));
    plan.dependents.clear();
    const InstallerStep step =
        Installers::run(plan, /*dependentsConfirmed=*/true, systemContext(QDir::tempPath()));
    // The confirmation was given, so this failure cannot come from a missing one, as it does in
    // the test above.
    QCOMPARE(step.outcome, InstallerOutcome::failed);
    QVERIFY(!step.reason.isEmpty());
    QVERIFY(isInstalled(viewer) && isInstalled(plugin));
}

void PackageInstallerTest::removesThePackageAndThenItsLeftovers() {
    TreeBuilder home;
    const QString state = home.file(".config/ornivex-test-viewer/state", "opened\n");
    const AppInfo app = viewerApp();
    QList<int> progress;
    const RemovalJob job{{app},
                         {leftoverAt(state)},
                         Remover::Mode::permanent,
                         placesOf(home.root()),
                         SystemTools{},
                         false,
                         false,
                         /*monitor=*/nullptr,
                         {{app.id(), *Installers::planFor(app, systemContext(home.root()))}},
                         /*dependentsConfirmed=*/true,
                         [&](std::optional<int> percent) {
                             // A call may come without a percentage; only real figures are
                             // collected for the checks below.
                             if (percent)
                                 progress.append(*percent);
                         },
                         {}};
    const RemovalReport report = removeApp(job);

    QVERIFY(report.installer());
    QCOMPARE(report.installer()->outcome, InstallerOutcome::removed);
    QVERIFY(!isInstalled(viewer));
    QVERIFY(!isInstalled(plugin));
    QVERIFY(!QFile::exists(state));
    // The package does not appear among the removed paths. Its outcome is told by installer()
    // alone, and removed() holds just the leftover.
    QCOMPARE(report.removed(), QList<FilePath>{FilePath(state)});
    QVERIFY(report.failed().isEmpty());
    // Checked first because all_of is true of an empty list, so the range check alone would pass
    // with no progress at all.
    QVERIFY2(!progress.isEmpty(), "the transaction's progress never arrived");
    QVERIFY(std::all_of(progress.begin(), progress.end(),
                        [](int percent) { return percent >= 0 && percent <= 100; }));
}

void PackageInstallerTest::refusedAuthorisationLeavesThePackage() {
    // An unprivileged user without a polkit agent: polkit refuses PackageKit's request.
    int status = 0;
    QByteArray output;
    runTool(QStringLiteral("setpriv"),
            {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--reset-env",
             ORNIVEX_PACKAGE_REMOVAL_CHILD},
            &status, &output);
    // The helper exits with 0 whatever the outcome, which it prints with its reason after a tab,
    // and with 2 when it got no plan. This line therefore shows that the removal was tried, and
    // the next one how it ended.
    QVERIFY2(status == 0, output.constData());
    QCOMPARE(output.trimmed(),
             QByteArray("refused\tAuthorisation to remove the package was refused"));
    QVERIFY(isInstalled(viewer) && isInstalled(plugin));
}

// The app keeps the viewer's name and bundle ID, yet the desktop entry decides: a file that no
// package owns gives a plan with a problem. Running that plan fails even when confirmed, and does
// not fall back on the name.
void PackageInstallerTest::entryOfNoPackageCannotBeRemoved() {
    TreeBuilder tree;
    AppInfo app = viewerApp();
    app.desktopFile = FilePath(tree.file("made-by-hand.desktop", "[Desktop Entry]\n"));
    const auto plan = Installers::planFor(app, systemContext(tree.root()));
    QVERIFY(plan && plan->problem);
    QCOMPARE(Installers::run(*plan, true, systemContext(tree.root())).outcome,
             InstallerOutcome::failed);
    QVERIFY(isInstalled(viewer));
}

// The root here is a temporary tree, not "/", although the app still points at the real desktop
// entry. The plan carries a reason to skip, and running it, even confirmed, ends as skipped, which
// is an outcome distinct from failed.
void PackageInstallerTest::preparedTreeLeavesThePackageDatabaseAlone() {
    TreeBuilder tree;
    const InstallerContext context{Places::at(FilePath(tree.path("home")), FilePath(tree.root())),
                                   {}};
    const auto plan = Installers::planFor(viewerApp(), context);
    QVERIFY(plan && plan->skipReason);
    QCOMPARE(Installers::run(*plan, true, context).outcome, InstallerOutcome::skipped);
    QVERIFY(isInstalled(viewer));
}

// A QCoreApplication is enough here, so the test needs no display.
QTEST_GUILESS_MAIN(PackageInstallerTest)
#include "package_installer_test.moc"
