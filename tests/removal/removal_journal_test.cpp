/*
 * Checks that a journal entry survives being written as JSON and read back, and that a removal's
 * entry ends up in the right folder with the right contents. In the cases that remove files, begin
 * or the callback from beginInto writes a pending entry, Remover moves the items, and finish adds
 * the outcome from its report. That order matters, because finish needs both what begin produced
 * and the report. The results are read back through the journal or straight from the disk.
 */
#include "platform/file_system.h"
#include "removal/removal_journal.h"
#include "removal/remover.h"
#include "support/tree_builder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// These paths are relative to the root of the tree; `history` and `cache` repeat `home` as their
// prefix, so the three must change together.
const QString home = u"Users/u"_s;
const QString history = u"Users/u/.local/state/ornivex/history"_s;
const QString cache = u"Users/u/Library/Caches/com.example.app"_s;

mode_t modeOf(const QString& path) {
    struct stat status {};
    // lstat examines a link itself instead of its target, so a link standing in for a folder would
    // show its own mode here.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        qFatal("cannot examine %s", qPrintable(path));
    // The mask drops the file type bits: a folder's 040700 becomes 0700, while set-id and sticky
    // bits would still show.
    return status.st_mode & 07777;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names in `folder`, hidden ones included, so that a stray temporary file shows too.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Returns a copy of the first item with this path. A missing item ends the whole run, so callers
// need not handle that case.
RemovalReport::Item itemFor(const QList<RemovalReport::Item>& items, const FilePath& url) {
    for (const RemovalReport::Item& item : items) {
        if (item.url == url)
            return item;
    }
    qFatal("no item for %s", qPrintable(url.path()));
}

Places placesOf(const TreeBuilder& tree) {
    return Places::at(FilePath(tree.path(home)), FilePath(tree.root()));
}

} // namespace

class RemovalJournalTest : public QObject {
    Q_OBJECT

private slots:
    // Entries are written by hand rather than through QJsonDocument; whatever a path, a
    // reason or an application's name holds must read back exactly.
    void anEntryReadsBackExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << u"com.example.app"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("quotes and backslashes") << u"a \"b\" \\c\\ \\\""_s;
        QTest::newRow("short escapes") << u"line\nfeed\ttab\rreturn\bback\fform"_s;
        // Each arg() call fills the lowest marker left, so %1 becomes the null character and %5
        // becomes 0x7f. JSON demands an escape up to 0x1f; 0x7f lies beyond that range and may
        // stand raw.
        QTest::newRow("other control characters") << QString(u"nul%1 one%2 esc%3 us%4 del%5"_s)
                                                         .arg(QChar(0))
                                                         .arg(QChar(1))
                                                         .arg(QChar(0x1b))
                                                         .arg(QChar(0x1f))
                                                         .arg(QChar(0x7f));
        // The emoji lies outside the basic plane and takes two UTF-16 units, so escaping or
        // encoding unit by unit could split it.
        QTest::newRow("beyond ASCII") << u"Café 日本語 😀 \u2028"_s;
    }
    void anEntryReadsBackExactly() {
        QFETCH(QString, text);
        JournalEntry entry;
        entry.id = u"20261221-224531-298-2"_s;
        entry.time = QDateTime::fromMSecsSinceEpoch(1'766'357'131'298, Qt::UTC);
        entry.applications = {text, u"Second"_s};
        entry.mode = RemovalMode::trash;
        entry.isPending = true;
        RemovalReport::Item trashed = RemovalReport::Item::removed(
            FilePath(u"/home/u/"_s + text), 0, {}, FilePath(u"/home/u/Trash/files/"_s + text));
        // The numbers sit where narrow types break: 1u << 31 is 2147483648, one more than a signed
        // 32-bit integer holds, and the last value is far above 2^53, so passing it through a
        // double would lose the final 1.
        trashed.identity = FileIdentity{2049, 1u << 31, 77, 1'766'357'131'298'000'001};
        const RemovalReport::Item failed =
            RemovalReport::Item::failed(FilePath(u"/home/u/failed"_s), text);
        entry.items = {trashed, failed};
        entry.putBack = {trashed.url.path()};

        const QByteArray json = entry.toJson();
        // Qt's parser acts as an independent judge: the text must be valid JSON, not merely
        // something fromJson accepts. Comparing error strings makes a failure print the parser's
        // message.
        QJsonParseError error;
        QJsonDocument::fromJson(json, &error);
        QCOMPARE(error.errorString(), QJsonParseError().errorString());
        QCOMPARE(JournalEntry::fromJson(json), std::optional(entry));
    }

    // The outcome goes into the folder the pending entry went to, reached once: a link put in
    // the history folder's place meanwhile carries neither write anywhere else.
    void aLinkSwappedInForTheHistoryFolderIsNeverFollowed() {
        TreeBuilder tree;
        tree.file(cache + u"/data"_s, "cached");
        const QString elsewhere = tree.folder(u"elsewhere"_s);
        const Places places = placesOf(tree);
        const RemovalJournal journal = RemovalJournal::of(places);
        Leftover item;
        item.url = FilePath(tree.path(cache));
        const RemovalJournal::Begun begun =
            journal.begin({u"Example"_s}, RemovalMode::trash, {item});
        // std::get throws if begin gave an error instead of an entry, so the case cannot go on
        // without a pending entry.
        const QString id = std::get<JournalEntry>(begun).id;

        // From here the old path leads to `elsewhere`, while the folder that holds the pending
        // entry lives on under another name.
        const QString moved = tree.path(history + u"-moved"_s);
        QVERIFY(QDir().rename(tree.path(history), moved));
        tree.link(history, elsewhere);
        RemovalReport report = Remover(places).remove({item}, {.mode = RemovalMode::trash});
        journal.finish(begun, report);

        // The remover was told nothing of the journal, so this id can only have been put into the
        // report by finish.
        QCOMPARE(report.journalID, std::optional(id));
        QCOMPARE(namesIn(elsewhere), QStringList());
        // Exactly one file means that the outcome took the pending entry's place under the same
        // name and left no temporary file behind.
        QCOMPARE(namesIn(moved), QStringList{id + u".json"_s});
        const std::optional<JournalEntry> written =
            JournalEntry::fromJson(contentsOf(moved + u'/' + id + u".json"_s));
        QVERIFY(written && !written->isPending);
        QCOMPARE(written->items, report.items);
        QCOMPARE(modeOf(moved), mode_t(0700));
        QCOMPARE(modeOf(moved + u'/' + id + u".json"_s), mode_t(0600));
        // Read by its path, the journal refuses the link rather than list what is behind it.
        QVERIFY(journal.entries().isEmpty());
    }

    // The pending entry is on the disk before the first item moves, and records each item as
    // the file the vetting chose: the one that will move, and none for one that will not.
    void thePendingEntryHoldsWhatTheVettingFound() {
        TreeBuilder tree;
        tree.file(cache + u"/data"_s, "cached");
        const QString replaced = tree.file(u"Users/u/Library/Preferences/com.example.plist"_s);
        const Places places = placesOf(tree);
        const RemovalJournal journal = RemovalJournal::of(places);
        QList<Leftover> items(2);
        // This item gets a path but no identity, so the identity expected in the pending entry has
        // to come from the vetting.
        items[0].url = FilePath(tree.path(cache));
        items[1].url = FilePath(replaced);
        // Found by a scan, then replaced by another file: the removal leaves it alone.
        items[1].identity = FileSystem::statusOf(replaced)->identity;
        // The same path is filled again by a new file, so only the identity taken above can tell
        // the two apart.
        QVERIFY(QFile::remove(replaced));
        tree.file(u"Users/u/Library/Preferences/com.example.plist"_s, "another");

        RemovalJournal::Begun begun;
        const RemovalOptions::BeforeRemoving begin =
            journal.beginInto(begun, {u"Example"_s}, RemovalMode::trash);
        std::optional<JournalEntry> pending;
        // Runs inside the removal, between vetting and the first move, and reads the entry back
        // while the removal waits. A failed QVERIFY returns from the lambda alone; `pending` then
        // stays empty and the check after the removal fails too.
        const auto beginAndLook = [&](const QList<Leftover>& vetted) {
            QVERIFY(QFile::exists(items[0].url.path()));
            begin(vetted);
            pending = journal.entry(std::get<JournalEntry>(begun).id);
        };
        RemovalReport report = Remover(places).remove(
            items, {.mode = RemovalMode::trash, .beforeRemoving = beginAndLook});
        journal.finish(begun, report);

        QVERIFY(pending && pending->isPending);
        QCOMPARE(pending->items.size(), 2);
        const RemovalReport::Item moved = itemFor(report.items, items[0].url);
        QVERIFY(moved.isRemoved() && moved.identity);
        QCOMPARE(itemFor(pending->items, items[0].url).identity, moved.identity);
        QVERIFY(!itemFor(report.items, items[1].url).isRemoved());
        QCOMPARE(itemFor(pending->items, items[1].url).identity, std::nullopt);
        // Read under the same id as before, the entry is no longer pending, so finish replaced it.
        QVERIFY(!journal.entry(*report.journalID)->isPending);
    }
};

QTEST_GUILESS_MAIN(RemovalJournalTest)
#include "removal_journal_test.moc"
