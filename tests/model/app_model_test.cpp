/*
 * Builds small file trees, lets an AppModel load and scan them, and checks what the model then
 * reports. Loading fills the application list, selecting an application starts a background scan,
 * and its result becomes the items and their check marks. Scans and drops complete through the
 * event loop, so tests wait for signals or poll. Where nothing may happen, they let the loop run
 * for a moment before looking. Signal spies are created just before the step they count, which
 * keeps earlier signals out.
 */
#include "model_fixture.h"
#include "support/app_fixtures.h"
#include "support/linux_tree.h"

#include <QDir>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Relative to the fixture's tree, whose home folder is Users/u; the trailing slash lets names be
// appended directly.
const QString caches = u"Users/u/Library/Caches/"_s;

// Keeps the order of the items; comparisons where order does not matter wrap the result in
// sorted().
QStringList idsOf(const QList<Leftover>& items) {
    QStringList ids;
    for (const Leftover& item : items)
        ids.append(item.id());
    return ids;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The caller owns the returned object; the tests here put it straight into a unique_ptr.
QMimeData* dropOf(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace

class AppModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freshModelReportsItsInitialState() {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        QVERIFY(model->hasFullDiskAccess());
        QVERIFY(model->apps().isEmpty());
        QVERIFY(!model->selectedAppID());
        QVERIFY(!model->deletePermanently());
        // The token counts the scans started, so 0 means that creating the model starts none.
        QCOMPARE(model->scanToken(), 0);
        // No such permission exists here, so the probe grants it whatever the Home holds.
        model->checkFullDiskAccess();
        QVERIFY(model->hasFullDiskAccess());
    }

    void searchFiltersByNameAndIdentifier_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // This is the order the model returns, by name, and not the order in which the test
        // creates the bundles.
        const QStringList all{"Anonymous", "Notebook", "Writer"};
        QTest::newRow("empty") << u""_s << all;
        QTest::newRow("spaces and tabs") << u" \t "_s << all;
        QTest::newRow("padded name") << u"  writer\t"_s << QStringList{"Writer"};
        // Matching ignores case and accepts any part of the identifier: "ACME.W" occurs in
        // com.acme.writer but not in com.acme.notes, nor in any of the names.
        QTest::newRow("identifier only") << u"ACME.W"_s << QStringList{"Writer"};
        QTest::newRow("shared identifier part")
            << u"com.acme"_s << QStringList{"Notebook", "Writer"};
        QTest::newRow("no identifier, name only") << u"nonym"_s << QStringList{"Anonymous"};
        // Spaces and tabs around the search are dropped but a line break is not, so this text is
        // looked for as it stands and matches nothing.
        QTest::newRow("line break is kept") << u"\nWriter"_s << QStringList{};
        QTest::newRow("diacritics count") << u"Wríter"_s << QStringList{};
    }
    void searchFiltersByNameAndIdentifier() {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        ModelFixture fixture;
        fixture.tree.bundle("Applications/Writer.app", identified("com.acme.writer"));
        fixture.tree.bundle("Applications/Notebook.app", identified("com.acme.notes"));
        fixture.tree.bundle("Applications/Anonymous.app");
        const auto model = fixture.makeModel();
        QVERIFY(loadAndWait(*model));
        QSignalSpy changed(model.get(), &AppModel::searchChanged);
        model->setSearch(search);
        // The signal follows the raw text, not the trimmed one: a search of only spaces and tabs
        // still counts as one change although the filter shows the whole list.
        QCOMPARE(changed.count(), search.isEmpty() ? 0 : 1);
        QCOMPARE(namesOf(model->filteredApps()), expected);
    }

    void reloadKeepsOrClearsTheSelection() {
        ModelFixture fixture;
        const QString writer =
            fixture.tree.bundle("Applications/Writer.app", identified("com.acme.writer"));
        fixture.tree.folder(caches + "com.acme.writer");
        const auto model = fixture.makeModel();
        QVERIFY(loadAndWait(*model));
        QVERIFY(selectAndWait(*model, writer));
        // The two items are the bundle and its cache folder.
        QCOMPARE(model->items().size(), 2);

        // Still listed: kept as it was, without a rescan.
        const qint64 token = model->scanToken();
        QVERIFY(loadAndWait(*model));
        QCOMPARE(model->selectedAppID(), writer);
        QCOMPARE(model->items().size(), 2);
        QCOMPARE(model->scanToken(), token);

        // The cache folder stays on disk, so the items below become empty because the selection is
        // gone, not because there is nothing left to find. Selection, items and marks have to go
        // together, with a single itemsChanged.
        QVERIFY(QDir(writer).removeRecursively());
        QSignalSpy itemsChanged(model.get(), &AppModel::itemsChanged);
        QVERIFY(loadAndWait(*model));
        QVERIFY(!model->selectedAppID());
        QVERIFY(!model->selectedApp());
        QVERIFY(model->items().isEmpty());
        QVERIFY(model->checked().isEmpty());
        QCOMPARE(itemsChanged.count(), 1);
        QVERIFY(!model->isLoadingApps());
    }

    void droppedBundleIsMergedAfterItsNamesake() {
        ModelFixture fixture;
        fixture.tree.bundle("Applications/Writer.app", identified("com.acme.writer"));
        fixture.tree.bundle("Applications/Zebra.app", identified("com.acme.zebra"));
        const QString dropped =
            fixture.tree.bundle("Downloads/writer.app", identified("com.other.writer"));
        const auto model = fixture.makeModel();
        QVERIFY(loadAndWait(*model));
        // This search would hide the dropped "writer", so accepting the drop has to clear it for
        // the new selection to be visible.
        model->setSearch(u"zeb"_s);

        QSignalSpy scanned(model.get(), &AppModel::scanFinished);
        // The web address comes first, so handleDrop has to pass over it and go on to the local
        // file.
        std::unique_ptr<QMimeData> drop(
            dropOf({QUrl(u"https://example.com/x.app"_s), QUrl::fromLocalFile(dropped)}));
        QVERIFY(model->handleDrop(drop.get()));
        // Polled because the selection need not be set yet when handleDrop returns.
        QTRY_COMPARE(model->selectedAppID(), dropped);
        QCOMPARE(model->search(), QString());
        // "Writer" and "writer" rank as equal when case is ignored. The listed one keeps its place
        // and the dropped one goes right behind it, before "Zebra", although their identifiers
        // differ.
        QCOMPARE(namesOf(model->apps()), (QStringList{"Writer", "writer", "Zebra"}));
        QCOMPARE(model->extraApps().size(), 1);
        QVERIFY(scanned.wait());

        // A later load keeps the dropped bundle, still after its namesake.
        QVERIFY(loadAndWait(*model));
        QCOMPARE(namesOf(model->apps()), (QStringList{"Writer", "writer", "Zebra"}));
        QCOMPARE(model->apps()[1].id(), dropped);

        // Dropping it again while it is selected adds nothing and starts no scan.
        const qint64 token = model->scanToken();
        model->addDroppedApp(FilePath(dropped));
        QCOMPARE(model->apps().size(), 3);
        QCOMPARE(model->extraApps().size(), 1);
        QCOMPARE(model->scanToken(), token);
    }

    void droppingAListedBundleSelectsIt() {
        ModelFixture fixture;
        const QString writer =
            fixture.tree.bundle("Applications/Writer.app", identified("com.acme.writer"));
        const auto model = fixture.makeModel();
        QVERIFY(loadAndWait(*model));
        model->setSearch(u"nothing"_s);
        // The trailing slash must not make this a different application: the path has to lead to
        // the listed entry, whose id has no slash. Otherwise the bundle would be added a second
        // time and show up in extraApps.
        model->addDroppedApp(FilePath(writer + u"/"_s));
        QCOMPARE(model->selectedAppID(), writer);
        QCOMPARE(model->search(), QString());
        QCOMPARE(model->apps().size(), 1);
        QVERIFY(model->extraApps().isEmpty());
    }

    // A file manager drags a desktop application's entry, not a bundle.
    void droppingADesktopEntrySelectsItsApplication() {
        LinuxTree linux;
        const QString entry = linux.desktopEntry(
            u"/usr/share/applications/gnumeric.desktop"_s,
            {u"Type=Application"_s, u"Name=Gnumeric"_s, u"Exec=gnumeric"_s});
        auto workspace = std::make_unique<RecordingWorkspace>();
        // The reference is taken before ownership moves into the model, as the unique_ptr is empty
        // afterwards. It is usable for as long as the model keeps the workspace.
        const RecordingWorkspace& alerts = *workspace;
        // Built directly, because the Linux places come from LinuxTree and not from ModelFixture.
        // The settings go to an ini file inside that tree, which keeps the user's own settings out
        // of the test.
        AppModel model(linux.places(), false, SystemTools{},
                       std::make_unique<QSettings>(linux.tree().path(u"settings.ini"_s),
                                                   QSettings::IniFormat),
                       nullptr, std::move(workspace));
        QVERIFY(loadAndWait(model));
        model.addDroppedApp(FilePath(entry));
        // On Linux the path of the desktop entry serves as the application's id, so the dropped
        // file is compared with the selection directly.
        QCOMPARE(model.selectedAppID(), entry);
        QCOMPARE(model.apps().size(), 1);
        QCOMPARE(alerts.alerts, 0);
    }

    // Each row names a path below Downloads. The first three are created by the test, while
    // Gone.app is left out on purpose, so that the drop points at nothing.
    void refusedDropsChangeNothing_data() {
        QTest::addColumn<QString>("relative");
        QTest::newRow("protected") << u"Downloads/Notes.app"_s;
        QTest::newRow("Ornivex itself") << u"Downloads/Ornivex.app"_s;
        QTest::newRow("plain file") << u"Downloads/notes.txt"_s;
        QTest::newRow("missing bundle") << u"Downloads/Gone.app"_s;
    }
    void refusedDropsChangeNothing() {
        QFETCH(QString, relative);
        ModelFixture fixture;
        fixture.tree.bundle("Applications/Writer.app", identified("com.acme.writer"));
        // The refusal rests on the identifier, as the bundle lies in Downloads and not in a system
        // folder.
        fixture.tree.bundle("Downloads/Notes.app", identified("com.apple.Notes"));
        fixture.tree.bundle("Downloads/Ornivex.app", identified("app.ornivex.Ornivex"));
        fixture.tree.file("Downloads/notes.txt", "text");
        const auto model = fixture.makeModel();
        QVERIFY(loadAndWait(*model));
        model->setSearch(u"wri"_s);
        const QList<AppInfo> before = model->apps();

        std::unique_ptr<QMimeData> drop(dropOf({QUrl::fromLocalFile(fixture.tree.path(relative))}));
        // True means only that the drop held a local file to deal with. The refusal itself shows
        // up as one alert, possibly after this call has returned, hence the polling.
        QVERIFY(model->handleDrop(drop.get()));
        QTRY_COMPARE(fixture.workspace().alerts, 1);
        QCOMPARE(model->apps(), before);
        QVERIFY(model->extraApps().isEmpty());
        // An accepted drop clears the search, so a kept search shows that the refusal came before
        // any change to the model.
        QCOMPARE(model->search(), u"wri"_s);
        QVERIFY(!model->selectedAppID());
    }

    // Neither a web address nor a path given as plain text counts as a local file. The drop is
    // declined with false and no alert, unlike a local file that is refused.
    void dropWithoutLocalFileIsDeclined() {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        std::unique_ptr<QMimeData> remote(dropOf({QUrl(u"https://example.com/A.app"_s)}));
        QVERIFY(!model->handleDrop(remote.get()));
        QMimeData text;
        text.setText(u"/Applications/A.app"_s);
        QVERIFY(!model->handleDrop(&text));
        // An alert may arrive after handleDrop has returned, so the event loop gets a moment
        // before the count is read.
        QTest::qWait(20);
        QCOMPARE(fixture.workspace().alerts, 0);
    }

    // Both finishing orders matter: an older result must neither fill the items early nor replace
    // the newer ones later.
    void onlyTheNewestScanReachesTheItems_data() {
        QTest::addColumn<bool>("newestFinishesFirst");
        QTest::newRow("older finishes first") << false;
        QTest::newRow("newer finishes first") << true;
    }
    void onlyTheNewestScanReachesTheItems() {
        QFETCH(bool, newestFinishesFirst);
        ModelFixture fixture;
        const QString writer =
            fixture.tree.bundle("Applications/Writer.app", identified("com.acme.writer"));
        const QString notes =
            fixture.tree.bundle("Applications/Notebook.app", identified("com.acme.notes"));
        fixture.tree.folder(caches + "com.acme.writer");
        const QString notesCache = fixture.tree.folder(caches + "com.acme.notes");
        const auto model = fixture.makeModel();
        QVERIFY(loadAndWait(*model));
        // The gate holds the scans of the named applications until release() is called for them.
        // It is put in place after the load and before the first selection, because a scan already
        // started would not be held.
        ScanGate gate({"Writer", "Notebook"});
        model->setBackgroundJobs(gate.jobs());

        model->setSelectedAppID(writer);
        model->setSelectedAppID(notes);
        // Each selection starts its own scan and raises the token by one, so the scan of Notebook
        // is number 2 and the one of Writer is out of date.
        QCOMPARE(model->scanToken(), 2);
        QVERIFY(model->isScanning());
        QSignalSpy itemsChanged(model.get(), &AppModel::itemsChanged);
        const QStringList notesItems{notes, notesCache};
        if (newestFinishesFirst) {
            gate.release("Notebook");
            QTRY_COMPARE(sorted(idsOf(model->items())), sorted(notesItems));
            QVERIFY(!model->isScanning());
            gate.release("Writer");
        } else {
            // The older result arrives while the newer scan is still held. The items must stay
            // empty and the model must go on reporting a scan, since the one it waits for has not
            // ended.
            gate.release("Writer");
            QTRY_COMPARE(gate.finished(), 1);
            // The gate reports the end of the job, but a result may still be on its way through
            // the event loop. The wait gives an outdated one time to show up.
            QTest::qWait(50);
            QVERIFY(model->items().isEmpty());
            QVERIFY(model->isScanning());
            gate.release("Notebook");
        }
        QTRY_COMPARE(gate.finished(), 2);
        QTest::qWait(50);
        QCOMPARE(sorted(idsOf(model->items())), sorted(notesItems));
        QCOMPARE(QSet<QString>(notesItems.begin(), notesItems.end()), model->checked());
        // One signal for two finished scans: the result of the older one was dropped without a
        // notification.
        QCOMPARE(itemsChanged.count(), 1);
        QVERIFY(!model->isScanning());
    }

    void clearingTheSelectionMidScanDropsTheResult() {
        ModelFixture fixture;
        const QString writer =
            fixture.tree.bundle("Applications/Writer.app", identified("com.acme.writer"));
        const auto model = fixture.makeModel();
        QVERIFY(loadAndWait(*model));
        ScanGate gate({"Writer"});
        model->setBackgroundJobs(gate.jobs());
        QSignalSpy finished(model.get(), &AppModel::scanFinished);
        model->setSelectedAppID(writer);
        QVERIFY(model->isScanning());
        model->setSelectedAppID(std::nullopt);
        // Scanning ends as soon as the selection is cleared, although the job itself is still held
        // at the gate. The later result has nothing to belong to, so it brings neither items nor
        // scanFinished.
        QVERIFY(!model->isScanning());
        gate.release("Writer");
        QTRY_COMPARE(gate.finished(), 1);
        QTest::qWait(50);
        QVERIFY(model->items().isEmpty());
        QVERIFY(model->checked().isEmpty());
        QVERIFY(!model->isScanning());
        QCOMPARE(finished.count(), 0);
    }

    void checkMarksFollowTheDefaultRuleAndTheUser() {
        ModelFixture fixture;
        // The file name "Acme Writer" and the bundle name "Writer" differ on purpose. The name
        // leads to the cache folder "Writer", to which the separate Writer.app below has an equal
        // claim, so that folder is found but not checked by default.
        const QString writer = fixture.tree.bundle(
            "Applications/Acme Writer.app",
            {{"CFBundleIdentifier", "com.acme.writer"}, {"CFBundleName", "Writer"}});
        // The nested service has its own identifier, which brings in the cache folder
        // com.acme.sync. Like the shared folder it is offered but left unchecked.
        fixture.tree.bundle("Applications/Acme Writer.app/Contents/XPCServices/Sync.xpc",
                            identified("com.acme.sync"));
        fixture.tree.bundle("Applications/Writer.app");
        const QString own = fixture.tree.fileOfSize(caches + "com.acme.writer/a", 5000);
        const QString shared = fixture.tree.fileOfSize(caches + "Writer/b", 7000);
        const QString helper = fixture.tree.fileOfSize(caches + "com.acme.sync/c", 9000);
        const auto model = fixture.makeModel();
        QVERIFY(loadAndWait(*model));
        QVERIFY(selectAndWait(*model, writer));
        const QString ownFolder = caches + "com.acme.writer";
        QCOMPARE(model->checked(), (QSet<QString>{writer, fixture.tree.path(ownFolder)}));
        // Compared as a list, so the order counts: the bundle comes before its leftovers.
        QCOMPARE(idsOf(model->selectedItems()),
                 (QStringList{writer, fixture.tree.path(ownFolder)}));
        const qint64 ownSize = model->selectedSize();
        // Only a lower limit, because the bundle's own files add to the 5000 bytes of the cache
        // file.
        QVERIFY(ownSize >= 5000);

        const auto groups = model->groups();
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.first().category, LeftoverCategory::application);
        // The bundle makes up the first group; the three cache folders of the application, the
        // namesake and the helper share the last one.
        QCOMPARE(groups.last().items.size(), 3);

        model->selectAll();
        QCOMPARE(model->selectedItems().size(), 4);
        // Selecting everything adds the shared 7000 bytes and the helper's 9000 bytes, 16000 in
        // total.
        QVERIFY(model->selectedSize() >= ownSize + 16000);
        const Leftover bundle = model->items().first();
        model->setChecked(bundle, false);
        QVERIFY(!model->isChecked(bundle));
        QCOMPARE(model->selectedItems().size(), 3);
        // Returns to the default choice whatever was marked before: the bundle is checked again,
        // the shared and helper folders are not, so the size equals the first one.
        model->selectRecommended();
        QCOMPARE(model->selectedSize(), ownSize);

        // A rescan keeps the user's marks on what it finds again: the unchecked own folder
        // stays unchecked and the checked helper item stays checked, while a new find takes
        // the default rule and a vanished one drops out.
        model->setChecked(QSet<QString>{writer, fixture.tree.path(caches + "com.acme.sync")});
        const QString logs =
            fixture.tree.fileOfSize("Users/u/Library/Logs/com.acme.writer/new.log", 100);
        QVERIFY(QDir(fixture.tree.path(caches + "Writer")).removeRecursively());
        QSignalSpy finished(model.get(), &AppModel::scanFinished);
        model->scanSelectedApp();
        // The marks are empty while the scan runs, so the earlier choice has to be remembered
        // apart from them until the result arrives.
        QVERIFY(model->checked().isEmpty());
        QVERIFY(finished.wait());
        QCOMPARE(model->checked(),
                 (QSet<QString>{writer, fixture.tree.path(caches + "com.acme.sync"),
                                fixture.tree.path("Users/u/Library/Logs/com.acme.writer")}));
        Q_UNUSED(shared);
        Q_UNUSED(helper);
        Q_UNUSED(logs);
    }

    void displayPathShortensHomeAndDemoRoot_data() {
        QTest::addColumn<bool>("isDemo");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected");
        QTest::newRow("home itself") << false << u"Users/u"_s << u"~"_s;
        QTest::newRow("inside home") << false << u"Users/u/Library/x"_s << u"~/Library/x"_s;
        // "Users/uv" starts with the same letters as the home "Users/u" but is another folder.
        // Shortening by plain prefix would turn it into "~v/x".
        QTest::newRow("home name prefix") << false << u"Users/uv/x"_s << u"<root>/Users/uv/x"_s;
        // Outside the home the full path stays on a real disk, while the demo cuts off the root of
        // its tree. The tree does not exist yet when the rows are built, so "<root>" marks its
        // place and the test fills it in.
        QTest::newRow("outside, real disk")
            << false << u"Applications/A.app"_s << u"<root>/Applications/A.app"_s;
        QTest::newRow("outside, demo")
            << true << u"Applications/A.app"_s << u"/Applications/A.app"_s;
    }
    void displayPathShortensHomeAndDemoRoot() {
        QFETCH(bool, isDemo);
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        ModelFixture fixture;
        ModelOptions options;
        options.isDemo = isDemo;
        const auto model = fixture.makeModel(options);
        QCOMPARE(model->displayPath(FilePath(fixture.tree.path(relative))),
                 QString(expected).replace(u"<root>"_s, fixture.tree.root()));
    }

    void deletePermanentlyPersistsAcrossModels() {
        ModelFixture fixture;
        {
            const auto model = fixture.makeModel();
            QSignalSpy changed(model.get(), &AppModel::deletePermanentlyChanged);
            model->setDeletePermanently(true);
            // Setting the same value again must not emit a second signal.
            model->setDeletePermanently(true);
            QCOMPARE(changed.count(), 1);
        }
        QVERIFY(fixture.makeModel()->deletePermanently());
    }

    void unwritableSettingsStillTakeTheToggle() {
        ModelFixture fixture;
        // A file where the store's folder should be: nothing can be written below it.
        fixture.tree.file("blocked", "file");
        ModelOptions options;
        options.settingsFile = u"blocked/ornivex.ini"_s;
        {
            const auto model = fixture.makeModel(options);
            model->setDeletePermanently(true);
            QVERIFY(model->deletePermanently());
        }
        // The toggle held only within the model that took it. Nothing could be stored, so a new
        // model starts with the default, false.
        QVERIFY(!fixture.makeModel(options)->deletePermanently());
    }

    void settingsPageIsTheFullDiskAccessPane() {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        model->openFullDiskAccessSettings();
        // Comparing the whole list also shows that exactly one page was opened.
        QCOMPARE(
            fixture.workspace().pages,
            QList<QUrl>{QUrl(
                u"x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"_s)});
    }
};

QTEST_MAIN(AppModelTest)
#include "app_model_test.moc"
