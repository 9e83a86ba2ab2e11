/*
 * Removes files from a temporary tree to its Trash, then checks that putting them back restores
 * them as they were, or refuses and leaves alone what it finds. Remover moves the items and
 * reports where each went, RemovalJournal turns the report into an entry, and Restorer works from
 * that entry. RemovedTree does the first two steps as it is built, so a test can alter the tree
 * before the put back. The put back also marks the entry it is given, and the journal learns of
 * this only through update.
 */
#include "removal/put_back.h"
#include "removal/removal_journal.h"
#include "removal/remover.h"
#include "support/tree_builder.h"
#include "support/tree_listing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// These paths are relative to the tree's root, with Users/u as the Home. `cache` is built from
// `caches`, so it has to be defined after it.
const QString caches = u"Users/u/Library/Caches"_s;
const QString cache = caches + u"/com.example.app"_s;
const QString preferences = u"Users/u/Library/Preferences/com.example.app.plist"_s;

// Used while a fixture is built, where QVERIFY would only return from the helper and let the test
// go on, so a failure ends the whole run.
void chmodOrFail(const QString& path, mode_t mode) {
    if (::chmod(QFile::encodeName(path).constData(), mode) != 0)
        qFatal("cannot chmod %s", qPrintable(path));
}

// A Home with a cache folder (a file of an unusual mode and a link inside) and a
// preferences file, removed to the Trash of the tree, with the journal entry of that removal.
struct RemovedTree {
    explicit RemovedTree(RemovalMode mode = RemovalMode::trash) {
        tree.file(cache + u"/data"_s, "cached");
        // 0750 here and 0711 below are not what new files and folders get under the usual umask,
        // so making them afresh would lose these modes.
        chmodOrFail(tree.file(cache + u"/script"_s, "#!/bin/sh\n"), 0750);
        tree.link(cache + u"/current"_s, u"data"_s);
        chmodOrFail(tree.path(cache), 0711);
        tree.file(preferences, "<plist/>");
        // An empty folder outside the Home, to which some of the tests point a link.
        tree.folder(u"elsewhere"_s);
        // Taken once the tree is complete and before anything is removed, as the state that a put
        // back has to reach again.
        before = listing();
        const Remover remover(places());
        RemovalReport report =
            remover.remove({leftover(cache), leftover(preferences)}, {.mode = mode});
        const auto recorded =
            journal().record({u"Example"_s}, mode, report, QDateTime::currentDateTime());
        // std::get throws when recording gave no entry, so a test cannot go on with an empty one.
        entry = std::get<JournalEntry>(recorded);
    }

    // With the tree itself as the root, a folder such as Library at its top plays the part of a
    // system folder outside the Home.
    Places places() const {
        return Places::at(FilePath(tree.path(u"Users/u"_s)), FilePath(tree.root()));
    }
    RemovalJournal journal() const { return RemovalJournal::of(places()); }
    QString trash() const { return tree.path(u"Users/u/.local/share/Trash"_s); }
    // Leaves out .local, because the Trash folders that the removal makes there remain after a put
    // back and would spoil the comparison with `before`.
    QStringList listing() const { return treeListing(tree.root(), {u"Users/u/.local"_s}); }
    Leftover leftover(const QString& relative) const {
        Leftover item;
        item.url = FilePath(tree.path(relative));
        return item;
    }
    // The name in the Trash need not be the original one, so it is read from the entry. Empty both
    // for an item the entry does not hold and for one without a Trash path.
    QString trashPathOf(const QString& relative) const {
        for (const RemovalReport::Item& item : entry.items) {
            if (item.url.path() == tree.path(relative))
                return item.trashPath ? item.trashPath->path() : QString();
        }
        return {};
    }
    // Works on the member itself, so that afterwards a test can look at `entry.putBack` or save
    // the entry to the journal.
    PutBackReport putBack() { return Restorer(places()).putBack(entry, false); }

    TreeBuilder tree;
    QStringList before;
    JournalEntry entry;
};

// The marker for a path that did not fail makes a mismatch readable in the test's output, where an
// empty reason would say little.
QString reasonFor(const PutBackReport& report, const QString& path) {
    for (const RemovalReport::Failure& failure : report.failed) {
        if (failure.url.path() == path)
            return failure.reason;
    }
    return u"(not failed)"_s;
}

// The marker tells a file that is missing from one that is empty.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class PutBackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everythingComesBackAsItWas() {
        RemovedTree removed;
        QCOMPARE(removed.entry.itemsInTrash().size(), 2);
        // Shows that the listing does notice the removal; otherwise the equal listings below would
        // prove nothing.
        QVERIFY(removed.listing() != removed.before);

        const PutBackReport report = removed.putBack();
        QCOMPARE(report.failed, QList<RemovalReport::Failure>{});
        QCOMPARE(report.restored.size(), 2);
        QCOMPARE(removed.listing(), removed.before);
        // The System filter matters here: without it QDir leaves out broken links, and the folder
        // could pass for empty with one inside.
        QCOMPARE(
            QDir(removed.trash() + u"/files"_s)
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            true);
        QCOMPARE(QDir(removed.trash() + u"/info"_s).isEmpty(), true);
        // Any working folder made in the Trash along the way has to be gone too, hidden ones
        // included.
        QCOMPARE(
            QDir(removed.trash()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({u"files"_s, u"info"_s}));
    }

    void aSecondPutBackRestoresNothingAndSaysSo() {
        RemovedTree removed;
        removed.putBack();
        // Saves what was put back, so that the entry read on the next line knows of it, as it
        // would after a restart. update returns something only when it fails.
        QVERIFY(!removed.journal().update(removed.entry));
        JournalEntry again = *removed.journal().entry(removed.entry.id);
        // Something new at the original place must not be taken for the item.
        removed.tree.file(preferences, "new");
        // The new file occupies the original place, yet nothing is reported as "already exists":
        // items already put back are not tried again.
        const PutBackReport report = Restorer(removed.places()).putBack(again, false);
        QVERIFY(report.restored.isEmpty());
        QVERIFY(report.failed.isEmpty());
        QCOMPARE(report.nothingToPutBack,
                 u"Everything this removal moved to the Trash has been put back already."_s);
        QCOMPARE(contentsOf(removed.tree.path(preferences)), QByteArray("new"));
    }

    // A permanent removal has a journal entry as well, so the request is valid and gets one answer
    // for the removal as a whole.
    void aPermanentRemovalHasNothingToPutBack() {
        RemovedTree removed(RemovalMode::permanent);
        const PutBackReport report = removed.putBack();
        QCOMPARE(report.nothingToPutBack,
                 u"This removal deleted its items permanently: there is nothing to put back."_s);
        QVERIFY(!QFile::exists(removed.tree.path(cache)));
    }

    // The program ended between the removal and its outcome: the entry written before it
    // still finds what went to the Trash, by identity, and nothing that merely shares a name.
    void aRemovalThatNeverFinishedIsPutBackByIdentity() {
        TreeBuilder tree;
        tree.file(cache + u"/data"_s, "cached");
        tree.file(preferences, "<plist/>");
        const Places places = Places::at(FilePath(tree.path(u"Users/u"_s)), FilePath(tree.root()));
        const RemovalJournal journal = RemovalJournal::of(places);
        QList<Leftover> items(2);
        items[0].url = FilePath(tree.path(cache));
        items[1].url = FilePath(tree.path(preferences));
        // Written before the removal, when no Trash path is known yet. No record follows, which
        // leaves the entry pending.
        const auto begun = journal.begin({u"Example"_s}, RemovalMode::trash, items);
        const RemovalReport report = Remover(places).remove(items, {.mode = RemovalMode::trash});
        QCOMPARE(report.removed().size(), 2);
        const QString trashedPreferences = report.items[1].trashPath->path();
        // Replaces the trashed preferences with another file of the same name and leaves the info
        // folder as it was, so a search by name or by recorded path would take the wrong file.
        QVERIFY(QFile::remove(trashedPreferences));
        tree.file(u"Users/u/.local/share/Trash/files/"_s + QFileInfo(trashedPreferences).fileName(),
                  "mine");

        // Read back from the journal, since after a crash only what begin wrote there would be
        // left.
        JournalEntry entry = *journal.entry(std::get<JournalEntry>(begun).id);
        QVERIFY(entry.isPending);
        const PutBackReport putBack = Restorer(places).putBack(entry, false);
        QCOMPARE(putBack.restored, QList<FilePath>{items[0].url});
        // The entry has no Trash path to look at, so nothing is said to be gone: the search simply
        // found no match. A finished removal says "is no longer in the Trash" instead.
        QCOMPARE(reasonFor(putBack, items[1].url.path()), u"is not in the Trash"_s);
        QCOMPARE(contentsOf(tree.path(cache + u"/data"_s)), QByteArray("cached"));
        QCOMPARE(contentsOf(trashedPreferences), QByteArray("mine"));
        QVERIFY(!QFile::exists(tree.path(preferences)));
    }

    // A folder removed since is made again as the user, but only inside the Home folder.
    void missingFoldersAreMadeOnlyInTheHome() {
        RemovedTree removed;
        const QString system = removed.tree.file(u"Library/Application Support/com.example.app"_s);
        // A second removal with an entry of its own, for an item outside the Home, so that each
        // entry can be put back separately.
        RemovalReport report = Remover(removed.places())
                                   .remove({removed.leftover(u"Library/Application Support/"
                                                             "com.example.app"_s)},
                                           {.mode = RemovalMode::trash});
        JournalEntry entry = std::get<JournalEntry>(
            removed.journal().record({}, RemovalMode::trash, report, QDateTime::currentDateTime()));
        // Takes away the parent folders of all three items, in the Home and outside it.
        QVERIFY(QDir(removed.tree.path(u"Users/u/Library"_s)).removeRecursively());
        QVERIFY(QDir(removed.tree.path(u"Library"_s)).removeRecursively());

        // Both items return although Library, Caches and Preferences all had to be made again.
        QCOMPARE(removed.putBack().restored.size(), 2);
        QCOMPARE(contentsOf(removed.tree.path(cache + u"/data"_s)), QByteArray("cached"));
        const PutBackReport outside = Restorer(removed.places()).putBack(entry, false);
        QCOMPARE(reasonFor(outside, system), u"the folder it was in no longer exists"_s);
        // Not even the topmost missing folder may be made outside the Home.
        QVERIFY(!QFile::exists(removed.tree.path(u"Library"_s)));
    }

    // What a restore by path would get wrong: each change made between the removal and the
    // put back fails the item with its reason, overwrites nothing and leaves the Trash as it is.
    void whatChangedMeanwhileIsLeftAlone_data() {
        QTest::addColumn<QString>("change"); // shell, in the tree, with $E the cache's entry
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("untouched"); // a file whose contents must stay "mine"
        QTest::newRow("the original place is occupied")
            << u"mkdir -p "_s + cache + u" && echo mine > "_s + cache + u"/data"_s
            << u"already exists"_s << cache + u"/data"_s;
        // The link stands in Users/u/Library, from where ../../../ leads through Users/u and Users
        // to the tree's root, and so to its elsewhere folder. Following it would put the item
        // there.
        QTest::newRow("a link swapped in for the original folder")
            << u"mv "_s + caches + u" moved && ln -s ../../../elsewhere "_s + caches +
                   u" && echo mine > elsewhere/keep"_s
            << u"a folder on its path is a symbolic link"_s << u"elsewhere/keep"_s;
        // The new folder has the path and the kind of the trashed one, so only its identity gives
        // it away.
        QTest::newRow("the entry in the Trash replaced")
            << u"rm -r \"$E\" && mkdir \"$E\" && echo mine > \"$E/data\""_s
            << u"the item in the Trash is not the one moved there"_s << QString();
        // $PWD makes the target absolute, because a relative one would be resolved from inside the
        // Trash.
        QTest::newRow("the entry in the Trash replaced by a link")
            << u"rm -r \"$E\" && ln -s \"$PWD/elsewhere\" \"$E\" && echo mine > elsewhere/keep"_s
            << u"the item in the Trash is not the one moved there"_s << u"elsewhere/keep"_s;
        QTest::newRow("the Trash emptied")
            << u"rm -r Users/u/.local/share/Trash/files/* Users/u/.local/share/Trash/info/*"_s
            << u"is no longer in the Trash"_s << QString();
        QTest::newRow("the whole Trash gone")
            << u"rm -r Users/u/.local/share/Trash"_s << u"is no longer in the Trash"_s << QString();
    }
    void whatChangedMeanwhileIsLeftAlone() {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        QFETCH(QString, untouched);
        RemovedTree removed;
        const QString entry = removed.trashPathOf(cache);
        QVERIFY(!entry.isEmpty());
        QProcess shell;
        shell.setWorkingDirectory(removed.tree.root());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"E"_s, entry);
        shell.setProcessEnvironment(environment);
        shell.start(u"/bin/sh"_s, {u"-ec"_s, change});
        QVERIFY(shell.waitForFinished());
        // Commands in a row are joined by &&, so a status of 0 shows that the whole change was
        // made and the checks below mean something.
        QCOMPARE(shell.exitCode(), 0);
        // Listed after the change and before the put back, so that the comparison at the end shows
        // only what the put back did.
        const QStringList inTrash =
            QDir(removed.trash() + u"/files"_s)
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        const PutBackReport report = removed.putBack();
        QCOMPARE(reasonFor(report, removed.tree.path(cache)), reason);
        // A failed item must not be marked as put back, or a later try would pass over it.
        QVERIFY(!removed.entry.putBack.contains(removed.tree.path(cache)));
        // The newline comes from echo in the row's command.
        if (!untouched.isEmpty())
            QCOMPARE(contentsOf(removed.tree.path(untouched)), QByteArray("mine\n"));
        // Only the preferences, which nothing touched, left the Trash.
        QStringList expected = inTrash;
        // When the row emptied the Trash, the name is not in the list and nothing is taken out;
        // both lists are then empty.
        expected.removeAll(QFileInfo(removed.trashPathOf(preferences)).fileName());
        QCOMPARE(QDir(removed.trash() + u"/files"_s)
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 expected);
    }
};

QTEST_MAIN(PutBackTest)
#include "put_back_test.moc"
