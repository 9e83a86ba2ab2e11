/*
 * Measures trees built on disk and compares the results of DiskSize and SizeWalk with sizes found
 * separately, by the helpers allocatedBytesBelow and allocatedBytesOf or from st_blocks. What
 * counts is the allocated room of regular files; folders, links, pipes and sockets add nothing.
 * Several trees are measured twice, once as usual and once with the walk held to two descriptors,
 * and both must agree. The rest covers what strains a walk: several names for one file, folders
 * added from several threads, folders that vanish, and depths beyond the longest path.
 */
#include "platform/file_system.h"
#include "platform/size_walk.h"
#include "scan/disk_size.h"
#include "support/disk_usage.h"
#include "support/tree_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A Unix socket bound at `path` for as long as it lives.
class ListeningSocket {
public:
    // Binding is enough to make a socket item appear at the path; nothing has to listen on it or
    // connect to it.
    explicit ListeningSocket(const QString& path)
        : m_descriptor(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        // An equal length is refused too, because the path needs a closing zero byte: with the 108
        // bytes Linux has here, 107 are the most that fit. The structure starts out zeroed, so the
        // copy below is terminated without further work.
        if (size_t(bytes.size()) >= sizeof address.sun_path)
            QFAIL("the socket's path is too long");
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        QCOMPARE(::bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    // Closing gives back the descriptor but leaves the socket's file at its path.
    ~ListeningSocket() { ::close(m_descriptor); }

private:
    int m_descriptor;
};

// Looks the item up in the listing of its folder, so the kind is the one the listing reports, not
// one asked of the item itself. Unknown also stands for a name that is not listed. The folder must
// be readable, since the result is unwrapped unchecked.
ItemKind listedKind(const QString& folder, const QString& name) {
    const QList<FileSystem::DirectoryEntry> entries = FileSystem::entries(folder).value();
    for (const FileSystem::DirectoryEntry& entry : entries)
        if (entry.name == name)
            return entry.kind;
    return ItemKind::Unknown;
}

// Enough files, folders and depth that the walk is shared among threads.
void addLargeTree(TreeBuilder& tree, const QString& base) {
    // The sizes run from 0 to 1499 bytes, so f0 is an empty file and the rest are small ones in a
    // single crowded folder.
    for (int i = 0; i < 1500; ++i)
        tree.fileOfSize(QStringLiteral("%1/flat/f%2").arg(base).arg(i), i % 9000);
    // Spreads 60 files over 7 folders with 5 below each, and gives each file a last folder of its
    // own. For i = 37 that is d2/e2/g37/file with 11,100 bytes.
    for (int i = 0; i < 60; ++i)
        tree.fileOfSize(
            QStringLiteral("%1/d%2/e%3/g%4/file").arg(base).arg(i % 7).arg(i % 5).arg(i), i * 300);
}

// The size walk with no folder held open for waiting tasks, as when descriptors run short:
// the fewest descriptors it can work with, two.
qint64 oneFolderOpenAtATime(const QString& folder) {
    return SizeWalk::totals({QFile::encodeName(folder)}, 2).constFirst();
}

// Removing a tree of many folders takes long on a journalling file system; a memory-backed
// one, where there is one, keeps the test quick.
QString quickTemporaryFolder() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString folder =
        memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    // The X's are a template: QTemporaryDir replaces them with letters that make the name unique.
    return folder + QStringLiteral("/ornivex-XXXXXX");
}

// With O_NOFOLLOW and O_DIRECTORY, opening fails on a link or a file in place of a folder, so
// building and removing the chain cannot wander out of it.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The name is looked up in the parent's descriptor, which is what lets the chain outgrow the
// longest path. Returns a valid descriptor or ends the program, so callers need no check; they
// have to close it.
int openFolder(int parent, const char* name) {
    const int descriptor = openat(parent, name, folderFlags);
    if (descriptor < 0)
        qFatal("cannot open %s", name);
    return descriptor;
}

// A chain of folders deeper than any path can name, so it is built and removed one level
// at a time. Every tenth level, the deepest included, has a side folder holding one file:
// folders of the chain then wait for their side folder while the walk goes on down.

class DeepChain {
public:
    // Holds two descriptors at most while going down, the current folder and the next, apart from
    // those of a side folder. The next one must be open before the current one is closed, because
    // no path could lead back to it.
    DeepChain(const QString& base, int depth) : m_base(QFile::encodeName(base)), m_depth(depth) {
        int folder = openFolder(AT_FDCWD, m_base.constData());
        for (int level = 0; level < depth; ++level) {
            if (hasSide(level))
                m_fileBytes += addSide(folder);
            if (mkdirat(folder, "next", 0700) != 0)
                qFatal("cannot build level %d", level);
            const int next = openFolder(folder, "next");
            close(folder);
            folder = next;
        }
        close(folder);
    }
    DeepChain(const DeepChain&) = delete;
    DeepChain& operator=(const DeepChain&) = delete;

    // Down to the last level, then back up through "..", emptying each level on the way.
    ~DeepChain() {
        int folder = openFolder(AT_FDCWD, m_base.constData());
        for (int level = 0; level < m_depth; ++level) {
            const int next = openFolder(folder, "next");
            close(folder);
            folder = next;
        }
        for (int level = m_depth - 1; level >= 0; --level) {
            // The parent is reached through ".." because its descriptor was closed on the way
            // down; keeping them all open would take one for each level.
            const int parent = openFolder(folder, "..");
            close(folder);
            // A folder can be removed only when empty. The `next` removed here lost its own `next`
            // and side folder in the round before, or is the last one, which got neither. The side
            // folder of this level lies beside it, in the parent.
            if (unlinkat(parent, "next", AT_REMOVEDIR) != 0 ||
                (hasSide(level) && !removeSide(parent)))
                qFatal("cannot remove level %d", level);
            folder = parent;
        }
        close(folder);
    }

    qint64 fileBytes() const { return m_fileBytes; }

private:
    // True for levels 9, 19, 29 and so on. The depth has to be a multiple of ten for the deepest
    // level to have one: with 30,000 that is level 29,999.
    static bool hasSide(int level) { return level % 10 == 9; }

    // The allocated size of the one file it holds.
    static qint64 addSide(int folder) {
        struct stat status {};
        // A failed mkdirat leaves -1 here; openat then fails on it as well, so the one check below
        // covers both steps.
        const int side = mkdirat(folder, "side", 0700) == 0 ? openFolder(folder, "side") : -1;
        const int file = openat(side, "file", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (file < 0 || write(file, "x", 1) != 1 || fstat(file, &status) != 0)
            qFatal("cannot write a side file");
        close(file);
        close(side);
        // st_blocks counts units of 512 bytes whatever the block size of the file system: 8 of
        // them are 4096 bytes, though the file holds a single byte.
        return qint64(status.st_blocks) * 512;
    }

    // The file has to go first, as the side folder cannot be removed while it holds anything.
    static bool removeSide(int folder) {
        const int side = openFolder(folder, "side");
        const bool emptied = unlinkat(side, "file", 0) == 0;
        close(side);
        return emptied && unlinkat(folder, "side", AT_REMOVEDIR) == 0;
    }

    QByteArray m_base;
    int m_depth;
    qint64 m_fileBytes = 0;
};

} // namespace

class DiskSizeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void totalIsTheAllocatedSizeOfEveryRegularFile() {
        TreeBuilder tree;
        addLargeTree(tree, "measured");
        tree.fileOfSize("measured/.hidden/inside/file", 70'000);
        tree.fileOfSize("outside/big", 3'000'000);
        // Following either of the first two links would add the 3,000,000 bytes from outside, and
        // following the third would lead back to the start of the walk. The pipe below is there
        // because opening one to read waits for a writer, so a walk that opened it would hang.
        tree.link("measured/to-big-file", tree.path("outside/big"));
        tree.link("measured/to-outside", tree.path("outside"));
        tree.link("measured/d1/loop", tree.path("measured"));
        tree.link("measured/dangling", tree.path("nowhere"));
        QVERIFY(mkfifo(QFile::encodeName(tree.path("measured/pipe")).constData(), 0600) == 0);

        const qint64 expected = allocatedBytesBelow(tree.path("measured"));
        QVERIFY(expected > 0);
        QCOMPARE(DiskSize::of(FilePath(tree.path("measured"))), expected);
        QCOMPARE(oneFolderOpenAtATime(tree.path("measured")), expected);
        // The hidden folder is measured once more by itself, where its single file is the whole
        // total.
        QCOMPARE(DiskSize::of(FilePath(tree.path("measured/.hidden"))),
                 allocatedBytesOf(tree.path("measured/.hidden/inside/file")));
    }

    // Removing a folder frees the blocks of a file once, however many names it has there;
    // each item of a scan frees what its own names hold.
    void aFileOfSeveralNamesCountsOncePerItem() {
        TreeBuilder tree;
        const QString file = tree.fileOfSize("measured/a/file", 100'000);
        const QString other = tree.fileOfSize("measured/other", 5'000);
        tree.folder("measured/b");
        // Gives the first file three more names: a second one in its own folder, one in b and one
        // at the top, so the walk meets the same file four times in three folders.
        for (const char* name : {"measured/a/second", "measured/b/third", "measured/fourth"})
            QCOMPARE(::link(QFile::encodeName(file).constData(),
                            QFile::encodeName(tree.path(name)).constData()),
                     0);
        const qint64 once = allocatedBytesOf(file);

        QCOMPARE(DiskSize::of(FilePath(tree.path("measured"))), once + allocatedBytesOf(other));
        QCOMPARE(oneFolderOpenAtATime(tree.path("measured")), once + allocatedBytesOf(other));
        // Within one call the two items do not share what they have seen: a holds two of the names
        // and b one, yet each gets the full size of the file.
        QCOMPARE(DiskSize::ofEach({FilePath(tree.path("measured/a")),
                                   FilePath(tree.path("measured/b"))}),
                 (QList<qint64>{once, once}));
    }

    void singleItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("isRealDirectory");
        QTest::addColumn<bool>("measuresZero");
        QTest::addColumn<ItemKind>("listedAs"); // Unknown for an item not in the listing
        QTest::newRow("empty folder") << "empty" << true << true << ItemKind::Directory;
        QTest::newRow("one-byte file") << "one" << false << false << ItemKind::RegularFile;
        // The target holds 2,000,000 bytes, so a size other than 0 would show that the link had
        // been followed.
        QTest::newRow("link to a large folder")
            << "link-to-folder" << false << true << ItemKind::SymbolicLink;
        QTest::newRow("link to a file")
            << "link-to-file" << false << true << ItemKind::SymbolicLink;
        QTest::newRow("dangling link") << "dangling" << false << true << ItemKind::SymbolicLink;
        QTest::newRow("FIFO") << "pipe" << false << true << ItemKind::Fifo;
        QTest::newRow("socket") << "socket" << false << true << ItemKind::Socket;
        QTest::newRow("missing") << "missing" << false << true << ItemKind::Unknown;
        // No file has this name; a lossy encoding would name the file "lone\uFFFD" instead.
        QTest::newRow("name with a lone surrogate")
            << QString(u"lone"_s + QChar(0xD800)) << false << true << ItemKind::Unknown;
        QTest::newRow("empty path") << "" << false << true << ItemKind::Unknown;
    }
    void singleItems() {
        QFETCH(QString, item);
        QFETCH(bool, isRealDirectory);
        QFETCH(bool, measuresZero);
        QFETCH(ItemKind, listedAs);
        TreeBuilder tree;
        tree.folder("empty");
        tree.file("one", "x");
        tree.fileOfSize("large/contents", 2'000'000);
        tree.link("link-to-folder", tree.path("large"));
        tree.link("link-to-file", tree.path("one"));
        tree.link("dangling", tree.path("missing"));
        tree.file(u"lone\uFFFD"_s, "x");
        QCOMPARE(mkfifo(QFile::encodeName(tree.path("pipe")).constData(), 0600), 0);
        const ListeningSocket socket(tree.path("socket"));
        // The empty row has to stay an empty path. Passed through tree.path it would be made into
        // a place in the tree, and another case would be tested.
        const FilePath url(item.isEmpty() ? QString() : tree.path(item));

        QCOMPARE(FileSystem::isRealDirectory(url.path()), isRealDirectory);
        // Every item listed exists, a dangling link included: its own attributes are read.
        QCOMPARE(FileSystem::itemExists(url.path()), listedAs != ItemKind::Unknown);
        const qint64 size = DiskSize::of(url);
        QCOMPARE(size, measuresZero ? 0 : allocatedBytesOf(url.path()));
        // For a real directory the single-file size is 0; for the other rows it has to agree with
        // the general measurement, including 0 for links and missing items.
        QCOMPARE(DiskSize::fileAllocatedSize(url), isRealDirectory ? 0 : size);
        if (item == "one")
            QVERIFY(size >= 1);
        QCOMPARE(listedKind(tree.root(), item), listedAs);
    }

    void ofEachKeepsTheOrderOfItsItems() {
        TreeBuilder tree;
        addLargeTree(tree, "large");
        tree.fileOfSize("small/file", 50'000);
        const QString file = tree.fileOfSize("file", 9'000);
        // The missing item has to keep its place with a 0, or the later sizes would move up by
        // one. The large folder is named twice, at both ends, and needs its full size in both.
        const QList<FilePath> urls{FilePath(tree.path("large")), FilePath(tree.path("missing")),
                                   FilePath(file), FilePath(tree.path("small")),
                                   FilePath(tree.path("large"))};
        QList<qint64> oneByOne;
        for (const FilePath& url : urls)
            oneByOne.append(DiskSize::of(url));
        QCOMPARE(DiskSize::ofEach(urls), oneByOne);
        QCOMPARE(oneByOne[0], allocatedBytesBelow(tree.path("large")));
        // Makes sure the sizes differ, file below small below large; were two of them equal, a
        // mix-up of their places would go unseen.
        QVERIFY(oneByOne[2] > 0 && oneByOne[3] > oneByOne[2] && oneByOne[0] > oneByOne[3]);
    }

    // A search hands its finds over from several threads while the walk of the first ones
    // runs; each folder, one inside another and one named twice included, keeps its own total.
    void foldersAddedWhileTheWalkRunsAreMeasuredEach() {
        TreeBuilder tree;
        QList<QByteArray> folders;
        for (int i = 0; i < 12; ++i) {
            addLargeTree(tree, QStringLiteral("item%1").arg(i));
            folders.append(QFile::encodeName(tree.path(QStringLiteral("item%1").arg(i))));
        }
        // Three special cases join the twelve items: a folder inside item3, item5 a second time,
        // and one that does not exist and must come out as 0.
        folders.append(QFile::encodeName(tree.path("item3/flat")));
        folders.append(folders[5]);
        folders.append(QFile::encodeName(tree.path("missing")));
        QList<qint64> expected;
        for (const QByteArray& folder : folders)
            expected.append(
                folder.endsWith("missing") ? 0 : allocatedBytesBelow(QFile::decodeName(folder)));

        SizeWalk::Measurement measurement;
        std::vector<qsizetype> indices(size_t(folders.size()), -1);
        std::vector<std::thread> finders;
        for (int finder = 0; finder < 3; ++finder)
            finders.emplace_back([&, finder] {
                // Each thread takes every third folder, so thread 1 adds 1, 4, 7, 10 and 13. No
                // two threads write the same element of `indices`, which is why it needs no lock.
                for (qsizetype i = finder; i < folders.size(); i += 3)
                    indices[size_t(i)] = measurement.add(folders[i]);
            });
        // Joined before the totals are asked for, as by then all folders must have been added and
        // all indices written.
        for (std::thread& finder : finders)
            finder.join();
        const QList<qint64> totals = measurement.totals();

        QCOMPARE(totals.size(), folders.size());
        for (qsizetype i = 0; i < folders.size(); ++i)
            QCOMPARE(totals[indices[size_t(i)]], expected[i]);
        // A folder added once the others are done is walked too.
        const qsizetype late = measurement.add(folders[0]);
        QCOMPARE(measurement.totals()[late], expected[0]);
    }

    void foldersVanishingDuringTheWalkOnlyShrinkTheTotal() {
        TreeBuilder tree;
        for (int i = 0; i < 400; ++i)
            tree.fileOfSize(QStringLiteral("walked/f%1/a/b/file").arg(i), 4096);
        const qint64 before = allocatedBytesBelow(tree.path("walked"));
        // Removes from the last folder to the first while the walk is under way, so folders can
        // disappear between being listed and being opened.
        std::thread remover([&] {
            for (int i = 399; i >= 0; --i)
                QDir(tree.path(QStringLiteral("walked/f%1").arg(i))).removeRecursively();
        });
        const qint64 during = DiskSize::of(FilePath(tree.path("walked")));
        remover.join();
        // How much is gone by the time the walk gets there depends on timing, so only the limits
        // can be checked. After the join `walked` itself is still there, but empty, and the exact
        // answer is 0.
        QVERIFY(during >= 0 && during <= before);
        QCOMPARE(DiskSize::of(FilePath(tree.path("walked"))), 0);
    }

    // A leftover deeper than the system's longest path is measured by descriptor, not
    // reported as taking no room.
    void itemsBeyondTheLongestPathAreMeasured() {
        TreeBuilder tree;
        const QString name(200, u'n');
        QByteArray path = QFile::encodeName(tree.root());
        int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        // Each round makes one folder and adds 201 bytes to the path, a slash and 200 letters. The
        // system is given only the single name and a descriptor, so the loop can pass PATH_MAX;
        // the full path is merely kept as text for the measurement. A failed open ends the loop
        // too, hence the check after it.
        while (path.size() < PATH_MAX + 200 && folder >= 0) {
            QVERIFY(::mkdirat(folder, QFile::encodeName(name).constData(), 0755) == 0);
            const int next =
                ::openat(folder, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY);
            ::close(folder);
            folder = next;
            path += '/' + QFile::encodeName(name);
        }
        QVERIFY(folder >= 0);
        const int file = ::openat(folder, "data", O_WRONLY | O_CREAT, 0644);
        QVERIFY(file >= 0 && ::write(file, QByteArray(8192, 'x').constData(), 8192) == 8192);
        ::close(file);
        ::close(folder);

        const FilePath deep(QFile::decodeName(path));
        // At least, not exactly: the file system allots whole blocks and may take more than the
        // 8192 bytes written. The second check names the file itself, which lies beyond the limit
        // as its folder does.
        QVERIFY(DiskSize::of(deep) >= 8192);
        QVERIFY(DiskSize::of(deep.appending(u"data"_s)) >= 8192);
    }

    void deepChainIsMeasuredWhole() {
        // Must be declared before the chain. Destruction runs in reverse, so the chain is taken
        // apart level by level first, and the temporary folder then has only the empty `deep` left
        // to remove.
        QTemporaryDir base(quickTemporaryFolder());
        const QString deep = base.filePath("deep");
        QVERIFY(QDir().mkdir(deep));
        const DeepChain chain(deep, 30'000);
        // Of the 30,000 levels one in ten has a side file, so the total is the room of 3,000 files
        // of one byte each. Both ways of walking have to find them all.
        QCOMPARE(DiskSize::of(FilePath(deep)), chain.fileBytes());
        QCOMPARE(oneFolderOpenAtATime(deep), chain.fileBytes());
    }
};

QTEST_MAIN(DiskSizeTest)
#include "disk_size_test.moc"
