/*
 * Drives AppModel's uninstall from request to report against real files, real child processes and
 * fake system tools. A test builds an UninstallFixture, takes a model with Writer selected and
 * scanned, may wrap the removal job to observe or hold it, then calls uninstall(). The report
 * arrives later through the event loop, so a test waits for it before it checks the model, the
 * tree and the log of the fake privacy tool. Tools, files and child processes are set up before
 * the model loads, while later changes to the tree are there to make it differ from the scan.
 */
#include "model/remove_app.h"
#include "model_fixture.h"
#include "platform/file_system.h"
#include "removal/fake_tool.h"
#include "removal/trash_sandbox.h"
#include "support/app_fixtures.h"
#include "support/immutable_file.h"
#include "support/running_bundle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QString writerID = u"com.acme.writer"_s;
const QString cacheFolder = u"Users/u/Library/Caches/com.acme.writer"_s;
// Short values keep the tests that quit an application fast. The test of the forced quit puts the
// default values back, because it measures the real waiting time.
const QuitTimings quickTimings{std::chrono::milliseconds(20), 25, std::chrono::milliseconds(50)};

bool exists(const QString& path) {
    return FileSystem::itemExists(path);
}

// A model over a tree with Writer (running from its bundle when asked), its cache and a fake
// privacy tool that logs its arguments.
struct UninstallFixture {
    // The fake tool appends its arguments as one line per call. The log file comes into being with
    // the first call, so a test that expects no reset finds no lines.
    UninstallFixture() {
        writer = bundleRunning(fixture.tree, u"Applications/Writer.app"_s, writerID);
        // The file gives the cache folder some content. The model lists the folder as the item,
        // not this file, which is why tests check and compare tree.path(cacheFolder).
        cache = fixture.tree.fileOfSize(cacheFolder + u"/data"_s, 4096);
        tccutilLog = fixture.tree.path(u"tccutil.log"_s);
        tools.tccutil = writeFakeTool(fixture.tree.path(u"tccutil"_s),
                                      u"echo \"$@\" >> '"_s + tccutilLog + u"'"_s);
    }

    // The tools are read at the time of this call, so a test that replaces one must do so first.
    // qFatal ends the whole run on failure, since QVERIFY returns without a value and cannot be
    // used in a function that returns one.
    std::unique_ptr<AppModel> selectedModel() {
        ModelOptions options;
        options.tools = tools;
        auto model = fixture.makeModel(options);
        model->setQuitTimings(quickTimings);
        if (!loadAndWait(*model) || !selectAndWait(*model, writer))
            qFatal("the model did not load and scan Writer");
        return model;
    }

    // Tests declare the fixture before the model they get from it, so the model is destroyed first
    // and never outlives these members.
    ModelFixture fixture;
    SystemTools tools;
    QString writer;
    QString cache;
    QString tccutilLog;
};

// The spy exists before the report is looked at, and a report that is already there ends the wait
// at once, since no further signal would come for it. An older report would count as well, so use
// this only for the first uninstall of a model.
bool waitForReport(AppModel& model) {
    QSignalSpy published(&model, &AppModel::reportChanged);
    return model.report() || published.wait(30000);
}

} // namespace

class UninstallTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt calls this once before the first test, so the sandbox is in place before anything is
    // moved to the Trash.
    void initTestCase() { sandboxTrash(); }

    // Covers both ways of having no work: an application is selected but nothing is checked, and
    // then no application is selected, where selectAll() has nothing to pick.
    void requestsWithoutWorkAreIgnored() {
        UninstallFixture setup;
        const auto model = setup.selectedModel();
        QSignalSpy removing(model.get(), &AppModel::isRemovingChanged);
        model->setChecked(QSet<QString>());
        model->uninstall();
        model->setSelectedAppID(std::nullopt);
        model->selectAll();
        model->uninstall();
        // Keeps the event loop running for a moment, so that work started by mistake could show
        // itself. Without it the checks below could pass too early.
        QTest::qWait(50);
        QCOMPARE(removing.count(), 0);
        QVERIFY(!model->report());
        QVERIFY(exists(setup.writer));
    }

    void aSecondRequestDuringAnUninstallIsIgnored() {
        UninstallFixture setup;
        const auto model = setup.selectedModel();
        // The job holds its own share of the counter and may run on another thread, hence the
        // shared pointer and the atomic type.
        auto removals = std::make_shared<QAtomicInt>(0);
        BackgroundJobs jobs;
        jobs.removeApp = [removals](const RemovalJob& job) {
            removals->fetchAndAddOrdered(1);
            return removeApp(job);
        };
        model->setBackgroundJobs(jobs);
        model->setDeletePermanently(true);
        QSignalSpy removing(model.get(), &AppModel::isRemovingChanged);
        QSignalSpy published(model.get(), &AppModel::reportChanged);
        // Both requests are made without returning to the event loop in between, and isRemoving()
        // must already be true when the first call returns. That flag is what the second request
        // runs into.
        model->uninstall();
        QVERIFY(model->isRemoving());
        model->uninstall();
        QVERIFY(published.wait());
        // A second removal would report after the first, so the counts are read only after another
        // short wait.
        QTest::qWait(50);
        QCOMPARE(removals->loadAcquire(), 1);
        QCOMPARE(published.count(), 1);
        // One change when the removal starts and one when it ends; a second run would add to the
        // two.
        QCOMPARE(removing.count(), 2);
        QVERIFY(!model->isRemoving());
    }

    void theRunningAppQuitsBeforeItsItemsGo_data() {
        QTest::addColumn<bool>("bundleChecked");
        QTest::newRow("bundle and leftovers") << true;
        QTest::newRow("leftovers only") << false;
    }
    void theRunningAppQuitsBeforeItsItemsGo() {
        QFETCH(bool, bundleChecked);
        UninstallFixture setup;
        // The copy has the same identifier but lies elsewhere. It shows that an instance is
        // matched by its bundle's location too: two processes run, yet only one counts for the
        // selected Writer.
        const QString copy = bundleRunning(setup.fixture.tree, u"Elsewhere/Writer.app"_s, writerID);
        const ChildProcess running = startInside(setup.writer, {u"60"_s});
        const ChildProcess elsewhere = startInside(copy, {u"60"_s});
        const auto model = setup.selectedModel();
        QCOMPARE(model->runningInstances(*model->selectedApp()).size(), 1);

        // Filled inside the job, at the moment removal begins. Looking only after the report could
        // not tell whether the application quit before or after its files went.
        auto stillRunning = std::make_shared<QList<RunningInstance>>();
        BackgroundJobs jobs;
        jobs.removeApp = [stillRunning](const RemovalJob& job) {
            *stillRunning = makeSystemRunningApplications()->instances(*job.apps.first().bundleID,
                                                                       job.apps.first().url);
            return removeApp(job);
        };
        model->setBackgroundJobs(jobs);
        model->setDeletePermanently(true);
        // After the scan both the bundle and the cache are checked. This row narrows the choice to
        // the cache, and the application must still quit first.
        if (!bundleChecked)
            model->setChecked(QSet<QString>{setup.fixture.tree.path(cacheFolder)});
        model->uninstall();
        QVERIFY(waitForReport(*model));

        QVERIFY(stillRunning->isEmpty());
        // QProcess learns of the exit through the event loop, so the state is polled rather than
        // read once.
        QTRY_COMPARE(running->state(), QProcess::NotRunning);
        // On Unix, QProcess gives the signal number as the exit code of a process ended by a
        // signal. SIGTERM here proves that the application was asked to quit and not killed.
        QCOMPARE(running->exitCode(), SIGTERM);
        QCOMPARE(elsewhere->state(), QProcess::Running);
        QCOMPARE(exists(setup.writer), !bundleChecked);
        QVERIFY(!exists(setup.cache));
    }

    void anAppThatIgnoresTheRequestIsForcedAfterFiveSeconds() {
        UninstallFixture setup;
        // QFile::copy does not overwrite, so the old executable has to go first. The swap must
        // also come before the process is started from that path.
        QVERIFY(QFile::remove(executableOf(setup.writer)));
        QVERIFY(QFile::copy(u"/bin/sh"_s, executableOf(setup.writer)));
        const ChildProcess stubborn = startStubbornInside(setup.writer);
        const auto model = setup.selectedModel();
        // selectedModel() has just set the quick timings, so the defaults can only be restored
        // after it.
        model->setQuitTimings({});
        QElapsedTimer sinceRequest;
        auto removalStartedAfter = std::make_shared<qint64>(-1);
        BackgroundJobs jobs;
        // The clock is captured by reference and so must outlive the job; waiting for the report
        // below takes care of that. The result is shared, as in the other tests.
        jobs.removeApp = [removalStartedAfter, &sinceRequest](const RemovalJob& job) {
            *removalStartedAfter = sinceRequest.elapsed();
            return removeApp(job);
        };
        model->setBackgroundJobs(jobs);
        model->setDeletePermanently(true);
        QSignalSpy published(model.get(), &AppModel::reportChanged);
        sinceRequest.start();
        model->uninstall();
        // The window stays live: the main thread is free while the sequence waits.
        QTest::qWait(4800);
        // At 4.8 seconds the limit of five has not passed, so the process must still be alive.
        QCOMPARE(stubborn->state(), QProcess::Running);
        QVERIFY(published.wait(10000));
        QCOMPARE(stubborn->exitCode(), SIGKILL);
        // Removal may start no sooner than 5.5 seconds after the request, half a second past the
        // limit. The upper bound of 8 seconds leaves room for a slow machine but still catches a
        // sequence that waits much too long. A failure prints the measured milliseconds.
        QVERIFY2(*removalStartedAfter >= 5500, qPrintable(QString::number(*removalStartedAfter)));
        QVERIFY2(*removalStartedAfter < 8000, qPrintable(QString::number(*removalStartedAfter)));
        QVERIFY(!exists(setup.writer));
    }

    void aRemovedBundleLeavesTheListAndResetsPrivacy_data() {
        QTest::addColumn<bool>("permanently");
        QTest::newRow("to the Trash") << false;
        QTest::newRow("permanently") << true;
    }
    void aRemovedBundleLeavesTheListAndResetsPrivacy() {
        QFETCH(bool, permanently);
        UninstallFixture setup;
        // Dropped rather than installed, so that forgetting it is visible too.
        const QString dropped =
            bundleRunning(setup.fixture.tree, u"Downloads/Notes.app"_s, u"Com.Acme.Notes"_s);
        const auto model = setup.selectedModel();
        // Adding the application also starts its scan. The spy is created after the call, which
        // relies on the scan finishing later, through the event loop.
        model->addDroppedApp(FilePath(dropped));
        QSignalSpy scanned(model.get(), &AppModel::scanFinished);
        QVERIFY(scanned.wait());
        QCOMPARE(model->extraApps().size(), 1);
        model->setDeletePermanently(permanently);
        model->selectAll();
        // Copied before the uninstall, because the model has no items left afterwards to compare
        // the report with.
        const QList<Leftover> items = model->selectedItems();

        // Created before the request so that no reload is missed. The wait below needs a signal
        // that comes after the report: the report is published first, and the list is loaded again
        // after that.
        QSignalSpy loaded(model.get(), &AppModel::appsLoaded);
        model->uninstall();
        QVERIFY(waitForReport(*model));
        QCOMPARE(model->reportAppName(), u"Notes"_s);
        QVERIFY(model->reportRemovedApp());
        QCOMPARE(model->report()->removed().size(), items.size());
        QVERIFY(model->report()->failed().isEmpty());
        QVERIFY(!model->selectedAppID());
        QVERIFY(model->items().isEmpty());
        QVERIFY(model->extraApps().isEmpty());
        QVERIFY(loaded.wait());
        QCOMPARE(namesOf(model->apps()), QStringList{"Writer"});
        // The selection is gone and the list is new, but the report still has to name the
        // application it is about.
        QCOMPARE(model->reportAppName(), u"Notes"_s);
        QVERIFY(!exists(dropped));
        const QString trash = setup.fixture.home().path() + u"/.local/share/Trash"_s;
        // The Trash keeps its items under files/, so the bundle is found there by name in the
        // first row and must be absent in the second.
        QCOMPARE(exists(trash + u"/files/Notes.app"_s), !permanently);
        // The identifier reaches the tool with its capitals intact, and exactly one reset is made.
        QCOMPARE(logLines(setup.tccutilLog), QStringList{u"reset All Com.Acme.Notes"_s});
        QFile::remove(setup.tccutilLog);
        QDir(trash).removeRecursively();
    }

    void aKeptBundleIsRescannedAndKeepsItsPermissions() {
        UninstallFixture setup;
        const auto model = setup.selectedModel();
        model->setChecked(QSet<QString>{setup.fixture.tree.path(cacheFolder)});
        model->setDeletePermanently(true);
        // Counts list reloads: with the bundle kept, the list of applications has not changed, so
        // zero are expected. Only the selected application is scanned again.
        QSignalSpy loading(model.get(), &AppModel::isLoadingAppsChanged);
        QSignalSpy scanned(model.get(), &AppModel::scanFinished);
        model->uninstall();
        QVERIFY(waitForReport(*model));
        QVERIFY(scanned.wait());
        QCOMPARE(model->selectedAppID(), setup.writer);
        // The cache was removed, so the rescan finds the bundle alone.
        QCOMPARE(model->items().size(), 1);
        QCOMPARE(model->items().first().id(), setup.writer);
        // The bundle the user had left unchecked stays unchecked in the rescan.
        QVERIFY(model->checked().isEmpty());
        QCOMPARE(loading.count(), 0);
        QCOMPARE(model->reportRemovedApp(), false);
        QVERIFY(logLines(setup.tccutilLog).isEmpty());
    }

    // A stop asked for while the uninstall runs leaves the rest in place and says so; the
    // application stays, selected and scanned again.
    void aStoppedUninstallLeavesTheRestInPlace() {
        UninstallFixture setup;
        const auto model = setup.selectedModel();
        // The semaphore starts at zero, so the job blocks in acquire() until the test releases it.
        // The stop is therefore certain to be requested before removeApp() begins, and the outcome
        // does not depend on timing.
        const auto gate = std::make_shared<QSemaphore>();
        BackgroundJobs jobs;
        jobs.removeApp = [gate](const RemovalJob& job) {
            gate->acquire();
            return removeApp(job);
        };
        model->setBackgroundJobs(jobs);
        model->setDeletePermanently(true);
        model->uninstall();
        QVERIFY(model->isRemoving());
        QCOMPARE(model->removingApp()->id(), setup.writer);
        model->stopRemoval();
        QVERIFY(model->isStoppingRemoval());
        gate->release();
        QVERIFY(waitForReport(*model));
        QVERIFY(model->report()->stopped);
        QVERIFY(model->report()->removed().isEmpty());
        // Items left in place by a stop are reported as failed, not dropped: the bundle and the
        // cache make two. Progress counts them as done as well, so it still reaches the full
        // number.
        QCOMPARE(model->report()->failed().size(), 2);
        QCOMPARE(model->removalProgress().itemsDone, 2);
        QVERIFY(!model->isStoppingRemoval());
        QVERIFY(!model->removingApp());
        QVERIFY(exists(setup.writer));
        QVERIFY(exists(setup.cache));
        QCOMPARE(model->selectedAppID(), setup.writer);
        QVERIFY(logLines(setup.tccutilLog).isEmpty());
    }

    void everyItemIsAccountedForWhenSomeVanishOrAreBlocked() {
        UninstallFixture setup;
        TreeBuilder& tree = setup.fixture.tree;
        const QString preferences =
            tree.file(u"Users/u/Library/Preferences/com.acme.writer.plist"_s, "x");
        const QString logs = tree.fileOfSize(u"Users/u/Library/Logs/com.acme.writer/a.log"_s, 10);
        const auto model = setup.selectedModel();
        model->setDeletePermanently(true);
        // The bundle, the cache folder, the preferences file and the log folder.
        QCOMPARE(model->selectedItems().size(), 4);
        // After the scan: one item vanishes, and the folder above another becomes a link.
        QVERIFY(QFile::remove(preferences));
        // The old path still leads to the log folder, but now through a link. Removal must refuse
        // it instead of following the link, so a.log has to survive under Moved.
        QVERIFY(QDir().rename(tree.path(u"Users/u/Library/Logs"_s), tree.path(u"Moved"_s)));
        tree.link(u"Users/u/Library/Logs"_s, tree.path(u"Moved"_s));

        model->uninstall();
        QVERIFY(waitForReport(*model));
        const RemovalReport& report = *model->report();
        QCOMPARE(report.removed().size() + report.failed().size(), 4);
        QCOMPARE(report.failed().size(), 1);
        QCOMPARE(report.failed().first().id(),
                 tree.path(u"Users/u/Library/Logs/com.acme.writer"_s));
        QVERIFY(report.failed().first().reason.startsWith(u"Blocked by safety rules: "_s));
        // An item that has already vanished counts as removed, since nothing is left of it. So
        // three are removed and one has failed, which accounts for all four.
        QVERIFY(report.removed().contains(FilePath(preferences)));
        QVERIFY(exists(tree.path(u"Moved/com.acme.writer/a.log"_s)));
        Q_UNUSED(logs);
        QVERIFY(!model->isRemoving());
        QVERIFY(!model->selectedAppID());
    }

    void aCancelledAdministratorPromptIsReportedPerItem() {
        UninstallFixture setup;
        const QString locked = setup.fixture.tree.file(cacheFolder + u"/locked"_s, "x");
        // Declared after the fixture, so it is destroyed before the tree that holds the file.
        const ImmutableFile immutable(locked);
        if (!immutable.isImmutable())
            QSKIP("this file system cannot make a file immutable");
        // Exit status 126: the user dismissed the prompt.
        setup.tools.pkexec = writeFakeTool(setup.fixture.tree.path(u"pkexec"_s), u"exit 126"_s);
        // Any program only root can replace lets the stage reach the prompt.
        setup.tools.administratorHelper = u"/usr/bin/true"_s;
        const auto model = setup.selectedModel();
        model->setDeletePermanently(true);
        QSignalSpy scanned(model.get(), &AppModel::scanFinished);
        model->uninstall();
        QVERIFY(waitForReport(*model));
        QVERIFY(!model->isRemoving());
        const RemovalReport& report = *model->report();
        // One immutable file makes the whole cache folder fail, while the bundle is removed
        // independently of it.
        QCOMPARE(report.removed(), QList<FilePath>{FilePath(setup.writer)});
        QCOMPARE(report.failed().size(), 1);
        QCOMPARE(report.failed().first().id(), setup.fixture.tree.path(cacheFolder));
        // The reason joins the system's original error with the result of the prompt, so the user
        // sees both why help was needed and why it did not come.
        QCOMPARE(report.failed().first().reason,
                 qt_error_string(EPERM) + u"; administrator authorisation was cancelled"_s);
        // The bundle went, so its permissions go too, whatever became of the rest.
        QCOMPARE(logLines(setup.tccutilLog), QStringList{u"reset All com.acme.writer"_s});
        QVERIFY(!model->selectedAppID());
        // The application is gone, so there is nothing to scan again even though an item failed.
        QCOMPARE(scanned.count(), 0);
    }

    void privacyIsResetOnlyForAGoneBundle_data() {
        QTest::addColumn<bool>("isDemo");
        QTest::addColumn<bool>("hasIdentifier");
        QTest::addColumn<bool>("bundleGone");
        QTest::addColumn<QStringList>("expected");
        // Only this row meets all the conditions. Each row below changes a single one, so a
        // failure points to the condition that was ignored.
        QTest::newRow("gone") << false << true << true
                              << QStringList{u"reset All Com.Acme.Writer"_s};
        QTest::newRow("demo mode") << true << true << true << QStringList{};
        QTest::newRow("no identifier") << false << false << true << QStringList{};
        QTest::newRow("bundle still there") << false << true << false << QStringList{};
    }
    void privacyIsResetOnlyForAGoneBundle() {
        QFETCH(bool, isDemo);
        QFETCH(bool, hasIdentifier);
        QFETCH(bool, bundleGone);
        QFETCH(QStringList, expected);
        UninstallFixture setup;
        AppInfo app;
        app.name = u"Writer"_s;
        // Gone.app is never created, which stands for a removed bundle; the other path is the
        // bundle the fixture made.
        app.url = FilePath(bundleGone ? setup.fixture.tree.path(u"Applications/Gone.app"_s)
                                      : setup.writer);
        if (hasIdentifier)
            app.bundleID = u"Com.Acme.Writer"_s;
        resetPrivacyPermissions(app, isDemo, setup.tools);
        QCOMPARE(logLines(setup.tccutilLog), expected);
    }
};

QTEST_MAIN(UninstallTest)
#include "uninstall_test.moc"
