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

using namespace Qt::StringLiterals;

namespace {

constexpr int itemCount = 300;
const QString caches = u"home/Library/Caches"_s;
const QString trash = u"home/.local/share/Trash"_s;

QString itemName(int index) {
    return u"com.example.item"_s + QString::number(index);
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Many cache folders of the tree's Home, removed to its Trash and recorded, ready to be put
// back while another process tampers with the way.
struct TrashedItems {
    TrashedItems() {
        QList<Leftover> items;
        for (int index = 0; index < itemCount; ++index) {
            tree.file(caches + u'/' + itemName(index) + u"/data"_s, "item");
            Leftover item;
            item.url = FilePath(tree.path(caches + u'/' + itemName(index)));
            items.append(item);
        }
        const RemovalReport report = Remover(places()).remove(
            items, {.mode = RemovalMode::trash, .allowAdministrator = false});
        if (report.removed().size() != itemCount)
            qFatal("the items did not go to the Trash");
        entry = std::get<JournalEntry>(RemovalJournal::of(places()).record(
            {}, RemovalMode::trash, report, QDateTime::currentDateTime()));
    }

    Places places() const {
        return Places::at(FilePath(tree.path(u"home"_s)), FilePath(tree.path(u"root"_s)));
    }

    // Puts the entry back while link_swapper exchanges `a` and `b` as fast as it can.
    PutBackReport putBackWhileSwapping(const QString& a, const QString& b) {
        QProcess swapper;
        swapper.start(QStringLiteral(ORNIVEX_LINK_SWAPPER), {a, b});
        if (!swapper.waitForStarted())
            qFatal("link_swapper did not start");
        QTest::qWait(20);
        PutBackReport report = Restorer(places()).putBack(entry, false);
        swapper.closeWriteChannel();
        swapper.waitForFinished(10'000);
        exchanges = swapper.readAllStandardOutput().trimmed().toLong();
        if (swapper.exitCode() != 0)
            qFatal("link_swapper failed");
        return report;
    }

    TreeBuilder tree;
    JournalEntry entry;
    long exchanges = 0;
};

} // namespace

// Another process races the put back. The original folder and the Trash are held by
// descriptor, and each entry is checked after it has left the place anyone may change, so
// every item either comes back to its own place or stays in the Trash, and nothing is ever
// written through the link nor anything but the item moved.
class PutBackAttackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLinkSwappedInForTheOriginalFolderTakesNothingOutside() {
        TrashedItems trashed;
        trashed.tree.folder(u"elsewhere"_s);
        const QString decoy =
            trashed.tree.link(u"home/Library/Decoy"_s, trashed.tree.path(u"elsewhere"_s));

        const PutBackReport report = trashed.putBackWhileSwapping(trashed.tree.path(caches), decoy);

        qInfo("%d items put back against %ld exchanges: %lld restored, %lld refused", itemCount,
              trashed.exchanges, qlonglong(report.restored.size()),
              qlonglong(report.failed.size()));
        QVERIFY(trashed.exchanges > 0);
        QCOMPARE(report.restored.size() + report.failed.size(), itemCount);
        QVERIFY(QFileInfo(trashed.tree.path(caches)).isDir() &&
                !QFileInfo(trashed.tree.path(caches)).isSymLink());
        QCOMPARE(treeListing(trashed.tree.path(u"elsewhere"_s)), QStringList());
        for (const FilePath& url : report.restored)
            QCOMPARE(contentsOf(url.path() + u"/data"_s), QByteArray("item"));
        for (const RemovalReport::Failure& failure : report.failed) {
            QCOMPARE(failure.reason, u"a folder on its path is a symbolic link"_s);
            QVERIFY(!QFileInfo::exists(failure.url.path()));
        }
        QCOMPARE(QDir(trashed.tree.path(trash + u"/files"_s))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                     .size(),
                 report.failed.size());
    }

    // The Trash's files folder exchanged with one whose entries have the same names and are
    // someone else's files: whatever the put back finds there is never taken for an item.
    void entriesReplacedInTheTrashAreLeftAlone() {
        TrashedItems trashed;
        const QString files = trashed.tree.path(trash + u"/files"_s);
        QStringList names =
            QDir(files).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(names.size(), itemCount);
        for (const QString& name : std::as_const(names))
            trashed.tree.file(u"home/.local/share/other/"_s + name + u"/data"_s, "mine");

        const PutBackReport report =
            trashed.putBackWhileSwapping(files, trashed.tree.path(u"home/.local/share/other"_s));

        qInfo("%d items put back against %ld exchanges: %lld restored, %lld refused", itemCount,
              trashed.exchanges, qlonglong(report.restored.size()),
              qlonglong(report.failed.size()));
        QVERIFY(trashed.exchanges > 0);
        QCOMPARE(report.restored.size() + report.failed.size(), itemCount);
        for (int index = 0; index < itemCount; ++index) {
            const QString data = trashed.tree.path(caches + u'/' + itemName(index) + u"/data"_s);
            QVERIFY(!QFileInfo::exists(data) || contentsOf(data) == "item");
        }
        for (const RemovalReport::Failure& failure : report.failed)
            QCOMPARE(failure.reason, u"the item in the Trash is not the one moved there"_s);
        // Every stranger's file is still in one of the two folders, where it was.
        qsizetype strangers = 0;
        for (const QString& folder : {files, trashed.tree.path(u"home/.local/share/other"_s)}) {
            for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                strangers += contentsOf(folder + u'/' + name + u"/data"_s) == "mine" ? 1 : 0;
        }
        QCOMPARE(strangers, itemCount);
    }
};

QTEST_MAIN(PutBackAttackTest)
#include "put_back_attack_test.moc"
