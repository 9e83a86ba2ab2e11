#include "child_removal.h"
#include "fake_tool.h"
#include "platform/file_system.h"
#include "platform/system_calls.h"
#include "platform/trash.h"
#include "removal/remover.h"
#include "support/tree_builder.h"
#include "trash_sandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString linkBlocked =
    u"Blocked by safety rules: path leads elsewhere through a symbolic link"_s;

// The item as a scan reports it: with the identity of what is there now.
Leftover leftoverAt(const QString& path, LeftoverCategory category = LeftoverCategory::caches,
                    qint64 size = 1) {
    Leftover leftover;
    leftover.url = FilePath(path);
    leftover.category = category;
    leftover.size = size;
    if (const std::optional<ItemStatus> status = FileSystem::statusOf(path))
        leftover.identity = status->identity;
    return leftover;
}

bool exists(const QString& path) {
    return FileSystem::itemExists(path);
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QString modeName(RemovalMode mode) {
    return mode == RemovalMode::trash ? u"trash"_s : u"permanent"_s;
}

void addBothModes(const char* name) {
    for (RemovalMode mode : {RemovalMode::trash, RemovalMode::permanent})
        QTest::addRow("%s, %s", name, qPrintable(modeName(mode))) << mode;
}

// A chain of `levels` folders named "d" below `top`, made by descriptor: its path is far
// longer than any path the system accepts.
void makeChain(const QString& top, int levels) {
    int folder = open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < levels && folder >= 0; ++level) {
        const int next = mkdirat(folder, "d", 0755) == 0
                             ? openat(folder, "d", O_RDONLY | O_DIRECTORY | O_NOFOLLOW)
                             : -1;
        if (level % 1000 == 0 && next >= 0)
            close(openat(next, "file", O_WRONLY | O_CREAT, 0644));
        close(folder);
        folder = next;
    }
    if (folder < 0)
        qFatal("cannot make a chain of %d folders", levels);
    close(folder);
}

// The escaping a .trashinfo uses for the original path (that of URLs), written out byte by
// byte.
QByteArray percentEncoded(const QByteArray& path) {
    QByteArray encoded;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || QByteArray("-._~/").contains(c))
            encoded.append(c);
        else
            encoded.append('%').append(
                QByteArray::number(byte, 16).rightJustified(2, '0').toUpper());
    }
    return encoded;
}

struct SwapOutcome {
    long exchanges = 0;
    qsizetype removed = 0;
    qsizetype refused = 0;
    qsizetype victimsLost = 0;
    qsizetype removedButPresent = 0;
};

} // namespace

// What an attack on the remover found: each way it could be made to remove or move what it
// was not asked to, or to report what did not happen.
class RemovalAttackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { sandboxTrash(); }

    // Only the application's own bundle may be reached through a link; a cache that merely
    // ends in .app is reached like any other item.
    void bundleExceptionIsTheApplicationsAlone_data() {
        QTest::addColumn<RemovalMode>("mode");
        addBothModes("cache named like a bundle in a linked Caches");
    }
    void bundleExceptionIsTheApplicationsAlone() {
        QFETCH(RemovalMode, mode);
        TreeBuilder tree;
        const QString victim = tree.file(u"elsewhere/com.example.app/keep"_s, "keep");
        tree.folder(u"home/Library"_s);
        tree.link(u"home/Library/Caches"_s, tree.path(u"elsewhere"_s));
        tree.file(u"apps/Example.app/Contents/Info.plist"_s);
        tree.folder(u"root"_s);
        tree.link(u"root/Applications"_s, tree.path(u"apps"_s));
        const QString cache = tree.path(u"home/Library/Caches/com.example.app"_s);
        const QString bundle = tree.path(u"root/Applications/Example.app"_s);

        const Remover remover{
            Places::at(FilePath(tree.path(u"home"_s)), FilePath(tree.path(u"root"_s)))};
        Leftover application = leftoverAt(bundle, LeftoverCategory::application);
        application.isApplicationBundle = true;
        const RemovalReport report =
            remover.remove({leftoverAt(cache), application},
                           {.mode = mode, .allowAdministrator = false, .stopsLaunchJobs = false});

        QCOMPARE(report.failed(), (QList<RemovalReport::Failure>{{FilePath(cache), linkBlocked}}));
        QCOMPARE(report.removed(), QList<FilePath>{FilePath(bundle)});
        QCOMPARE(contentsOf(victim), QByteArray("keep"));
        QVERIFY(!exists(tree.path(u"apps/Example.app"_s)));
    }

    // An item whose place cannot be examined is not gone: it fails with the system's reason,
    // and only missing rights are put to the administrator.
    void unreachableItemsAreNotReportedGone_data() {
        QTest::addColumn<RemovalMode>("mode");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("prompted");
        const QString locked = u"root/Library/Application Support/Locked/com.example.x"_s;
        const QString tooLong = u"root/Library/Caches/"_s + QString(300, u'x');
        for (RemovalMode mode : {RemovalMode::trash, RemovalMode::permanent}) {
            QTest::addRow("below a folder the user cannot search, %s", qPrintable(modeName(mode)))
                << mode << locked
                << qt_error_string(EACCES) + u"; the administrator stage did not remove it"_s
                << true;
            QTest::addRow("name longer than the system allows, %s", qPrintable(modeName(mode)))
                << mode << tooLong << qt_error_string(ENAMETOOLONG) << false;
        }
    }
    void unreachableItemsAreNotReportedGone() {
        QFETCH(RemovalMode, mode);
        QFETCH(QString, item);
        QFETCH(QString, reason);
        QFETCH(bool, prompted);
        TreeBuilder tree;
        ::chmod(QFile::encodeName(tree.root()).constData(), 0755);
        const QString home = tree.folder(u"home"_s);
        const QString root = tree.folder(u"root"_s);
        tree.file(u"root/Library/Application Support/Locked/com.example.x"_s, "x");
        tree.folder(u"root/Library/Caches"_s);
        const QString locked = tree.path(u"root/Library/Application Support/Locked"_s);
        ::chmod(QFile::encodeName(locked).constData(), 0);
        const QString tools = tree.folder(u"tools"_s);
        const QString log = tree.path(u"tools/pkexec.log"_s);
        ::chmod(QFile::encodeName(tools).constData(), 0777);
        // Claims success and removes nothing: the report must still tell the truth.
        writeFakeTool(tools + u"/pkexec"_s, u"echo ran >> '"_s + log + u"'; exit 0"_s);

        const ChildRemoval run =
            removeInChild({u"--as-nobody"_s, u"--administrator"_s, u"--tools"_s, tools, u"--home"_s,
                           home, u"--root"_s, root, u"--mode"_s, modeName(mode), tree.path(item)});
        ::chmod(QFile::encodeName(locked).constData(), 0755);
        if (run.exitCode == 3)
            QSKIP("cannot switch to an unprivileged user, so nothing would be out of reach");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.report.removed().isEmpty());
        QCOMPARE(run.report.failed(),
                 (QList<RemovalReport::Failure>{{FilePath(tree.path(item)), reason}}));
        QCOMPARE(run.report.freedBytes, 0);
        QCOMPARE(!logLines(log).isEmpty(), prompted);
        QVERIFY(exists(tree.path(u"root/Library/Application Support/Locked/com.example.x"_s)));
    }

    // Another process exchanges the Caches folder with a link to a folder holding files of
    // the same names while the removals run. The walk holds the real folder by descriptor,
    // so each removal either happens there or fails: nothing outside the items is touched,
    // and nothing reported removed is still on disk.
    void swapLoop_data() {
        QTest::addColumn<RemovalMode>("mode");
        QTest::newRow("trash") << RemovalMode::trash;
        QTest::newRow("permanent") << RemovalMode::permanent;
    }
    void swapLoop() {
        QFETCH(RemovalMode, mode);
        constexpr int itemCount = 2000;
        TreeBuilder tree;
        QList<Leftover> items;
        for (int i = 0; i < itemCount; ++i) {
            const QString name = u"com.example.item"_s + QString::number(i);
            tree.file(u"home/Library/Caches/"_s + name + u"/data"_s, "item");
            tree.file(u"elsewhere/"_s + name + u"/data"_s, "victim");
            items.append(leftoverAt(tree.path(u"home/Library/Caches/"_s + name)));
        }
        const QString caches = tree.path(u"home/Library/Caches"_s);
        const QString decoy = tree.link(u"home/Library/Decoy"_s, tree.path(u"elsewhere"_s));
        QProcess swapper;
        swapper.start(QStringLiteral(ORNIVEX_LINK_SWAPPER), {caches, decoy});
        QVERIFY(swapper.waitForStarted());
        QTest::qWait(20);

        const Remover remover{
            Places::at(FilePath(tree.path(u"home"_s)), FilePath(tree.path(u"root"_s)))};
        const RemovalReport report = remover.remove(
            items, {.mode = mode, .allowAdministrator = false, .stopsLaunchJobs = false});
        swapper.closeWriteChannel();
        QVERIFY(swapper.waitForFinished(10'000));
        QCOMPARE(swapper.exitCode(), 0);

        SwapOutcome outcome;
        outcome.exchanges = swapper.readAllStandardOutput().trimmed().toLong();
        outcome.removed = report.removed().size();
        outcome.refused = report.failed().size();
        QVERIFY(QFileInfo(caches).isDir() && !QFileInfo(caches).isSymLink());
        for (int i = 0; i < itemCount; ++i) {
            const QString name = u"com.example.item"_s + QString::number(i);
            if (contentsOf(tree.path(u"elsewhere/"_s + name + u"/data"_s)) != "victim")
                ++outcome.victimsLost;
        }
        for (const FilePath& url : report.removed()) {
            if (exists(url.path()))
                ++outcome.removedButPresent;
        }
        for (const RemovalReport::Failure& failure : report.failed())
            QVERIFY2(exists(failure.url.path()), qPrintable(failure.url.path()));
        qInfo("%s: %d removals against %ld exchanges: %lld removed, %lld refused, %lld files "
              "outside the items lost, %lld reported removed while still on disk",
              qPrintable(modeName(mode)), itemCount, outcome.exchanges, qlonglong(outcome.removed),
              qlonglong(outcome.refused), qlonglong(outcome.victimsLost),
              qlonglong(outcome.removedButPresent));
        QCOMPARE(outcome.removed + outcome.refused, itemCount);
        QVERIFY(outcome.exchanges > 0);
        QCOMPARE(outcome.victimsLost, 0);
        QCOMPARE(outcome.removedButPresent, 0);
    }

    // Another thread exchanges the item with the file beside it as fast as it can while the
    // item is removed, 2,000 times: whichever entry a rename or deletion takes must be the
    // item, or be put back, so the neighbour is never deleted nor trashed, and nothing still
    // on disk is reported removed.
    void swapAtTheTouch_data() {
        QTest::addColumn<RemovalMode>("mode");
        QTest::newRow("trash") << RemovalMode::trash;
        QTest::newRow("permanent") << RemovalMode::permanent;
    }
    void swapAtTheTouch() {
        QFETCH(RemovalMode, mode);
        constexpr int runs = 2000;
        TreeBuilder tree;
        const QString caches = tree.folder(u"home/Library/Caches"_s);
        const QString trashFiles = tree.folder(u"home/.local/share/Trash/files"_s);
        const Remover remover{
            Places::at(FilePath(tree.path(u"home"_s)), FilePath(tree.path(u"root"_s)))};
        SwapOutcome outcome;
        for (int run = 0; run < runs; ++run) {
            const QString item =
                tree.file(u"home/Library/Caches/com.example.item"_s + QString::number(run), "item");
            const QString neighbour =
                tree.file(u"home/Library/Caches/neighbour"_s + QString::number(run), "neighbour");
            const Leftover found = leftoverAt(item);
            const QByteArray a = QFile::encodeName(item);
            const QByteArray b = QFile::encodeName(neighbour);
            std::atomic<bool> stop = false;
            std::thread swapper([&] {
                while (!stop) {
                    if (renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(),
                                  RENAME_EXCHANGE) == 0)
                        ++outcome.exchanges;
                }
            });
            const RemovalReport report = remover.remove(
                {found}, {.mode = mode, .allowAdministrator = false, .stopsLaunchJobs = false});
            stop = true;
            swapper.join();

            const QList<QString> places{item, neighbour};
            const bool neighbourKept = std::any_of(places.begin(), places.end(), [](auto& path) {
                return contentsOf(path) == "neighbour";
            });
            const bool itemKept = std::any_of(places.begin(), places.end(), [&](auto& path) {
                return FileSystem::statusOf(path) &&
                       FileSystem::statusOf(path)->identity == *found.identity;
            });
            outcome.victimsLost += neighbourKept ? 0 : 1;
            outcome.removed += report.removed().size();
            outcome.refused += report.failed().size();
            outcome.removedButPresent += !report.removed().isEmpty() && itemKept ? 1 : 0;
        }
        qInfo("%s: %d removals against %ld exchanges: %lld removed, %lld failed, %lld neighbours "
              "lost or moved, %lld reported removed while still on disk",
              qPrintable(modeName(mode)), runs, outcome.exchanges, qlonglong(outcome.removed),
              qlonglong(outcome.refused), qlonglong(outcome.victimsLost),
              qlonglong(outcome.removedButPresent));
        QCOMPARE(outcome.removed + outcome.refused, runs);
        QCOMPARE(outcome.victimsLost, 0);
        QCOMPARE(outcome.removedButPresent, 0);
        for (const QString& name : QDir(trashFiles).entryList(QDir::Files))
            QCOMPARE(contentsOf(trashFiles + u'/' + name), QByteArray("item"));
    }

    // Another process exchanges the Home folder with a link to a tree holding files of the
    // same names while 2,000 removals each resolve the Home folder afresh: the removal must
    // reach only the files the scan found, never the other tree's.
    void homeSwapLoop_data() {
        QTest::addColumn<RemovalMode>("mode");
        QTest::newRow("trash") << RemovalMode::trash;
        QTest::newRow("permanent") << RemovalMode::permanent;
    }
    void homeSwapLoop() {
        QFETCH(RemovalMode, mode);
        constexpr int runs = 2000;
        TreeBuilder tree;
        QList<Leftover> items;
        for (int i = 0; i < runs; ++i) {
            const QString name = u"com.example.item"_s + QString::number(i);
            const QString item = tree.file(u"home/Library/Caches/"_s + name, "item");
            tree.file(u"elsewhere/Library/Caches/"_s + name, "victim");
            items.append(leftoverAt(item));
        }
        tree.folder(u"home/.local/share/Trash"_s);
        tree.folder(u"elsewhere/.local/share/Trash"_s);
        const QString home = tree.path(u"home"_s);
        const QString decoy = tree.link(u"decoy"_s, tree.path(u"elsewhere"_s));
        QProcess swapper;
        swapper.start(QStringLiteral(ORNIVEX_LINK_SWAPPER), {home, decoy});
        QVERIFY(swapper.waitForStarted());
        QTest::qWait(20);

        SwapOutcome outcome;
        QList<FilePath> removed;
        for (const Leftover& item : items) {
            const Remover remover{Places::at(FilePath(home), FilePath(tree.path(u"root"_s)))};
            const RemovalReport report = remover.remove(
                {item}, {.mode = mode, .allowAdministrator = false, .stopsLaunchJobs = false});
            removed += report.removed();
            outcome.refused += report.failed().size();
        }
        swapper.closeWriteChannel();
        QVERIFY(swapper.waitForFinished(10'000));
        outcome.exchanges = swapper.readAllStandardOutput().trimmed().toLong();
        outcome.removed = removed.size();
        QVERIFY(QFileInfo(home).isDir() && !QFileInfo(home).isSymLink());
        for (int i = 0; i < runs; ++i) {
            const QString name = u"com.example.item"_s + QString::number(i);
            if (contentsOf(tree.path(u"elsewhere/Library/Caches/"_s + name)) != "victim")
                ++outcome.victimsLost;
        }
        for (const FilePath& url : removed)
            outcome.removedButPresent += exists(url.path()) ? 1 : 0;
        qInfo("%s: %d removals against %ld exchanges of the Home folder: %lld removed, %lld "
              "failed, %lld files of the other tree lost, %lld reported removed while still on "
              "disk",
              qPrintable(modeName(mode)), runs, outcome.exchanges, qlonglong(outcome.removed),
              qlonglong(outcome.refused), qlonglong(outcome.victimsLost),
              qlonglong(outcome.removedButPresent));
        QCOMPARE(outcome.removed + outcome.refused, runs);
        QVERIFY(outcome.exchanges > 0);
        QCOMPARE(outcome.victimsLost, 0);
        QCOMPARE(outcome.removedButPresent, 0);
        QVERIFY(QDir(tree.path(u"elsewhere/.local/share/Trash"_s))
                    .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                    .isEmpty());
    }

    // Root fills the Trash of the user who asked, making its folders when missing. Another
    // thread stands for that user and swaps a folder of root's in at the name of each new
    // folder, 300 times: a folder made and then handed over by name would hand over root's.
    void trashFoldersMadeAsRootAreNeverRootsHandedOver() {
        const passwd* nobody = getpwnam("nobody");
        if (geteuid() != 0 || !nobody)
            QSKIP("needs root, filling the Trash of the unprivileged user");
        TreeBuilder tree;
        QVERIFY(QFile::setPermissions(tree.root(), QFile::Permissions(0x7755)));
        const QString trash = tree.folder(u"home/.local/share/Trash"_s);
        tree.folder(u"home/.local/share/Trash/files"_s);
        for (const QString& folder :
             {u"home"_s, u"home/.local"_s, u"home/.local/share"_s, u"home/.local/share/Trash"_s,
              u"home/.local/share/Trash/files"_s})
            QCOMPARE(::chown(QFile::encodeName(tree.path(folder)).constData(), nobody->pw_uid,
                             nobody->pw_gid),
                     0);
        const QString decoy = tree.folder(u"home/.local/share/Trash/decoy"_s);
        const FileIdentity decoyIdentity = FileSystem::statusOf(decoy)->identity;
        const Platform::TrashOwner owner{QFile::encodeName(trash), nobody->pw_uid, nobody->pw_gid};
        const QByteArray info = QFile::encodeName(trash + u"/info"_s);
        const QByteArray decoyPath = QFile::encodeName(decoy);
        int handedOver = 0;
        for (int run = 0; run < 300; ++run) {
            const QString item = tree.file(u"root/item"_s, "item");
            const QByteArray path = QFile::encodeName(item);
            const SystemResult<SystemCalls::ItemInFolder> place =
                SystemCalls::openParentNoFollow(path);
            QVERIFY(place.isOk());
            std::atomic<bool> stop = false;
            std::thread swapper([&] {
                while (!stop)
                    renameat2(AT_FDCWD, info.constData(), AT_FDCWD, decoyPath.constData(),
                              RENAME_EXCHANGE);
            });
            Platform::moveToTrash(place->folder.get(), place->name, path,
                                  *FileSystem::statusOf(item), owner, QDateTime::currentDateTime());
            stop = true;
            swapper.join();
            QFile::remove(item);
            // Back to the start: the decoy at its name, root's, and no info folder.
            for (const QString& name : {u"/info"_s, u"/decoy"_s}) {
                const std::optional<ItemStatus> status = FileSystem::statusOf(trash + name);
                if (status && status->identity == decoyIdentity && status->owner != 0)
                    ++handedOver;
                if (status && status->identity != decoyIdentity)
                    QVERIFY(QDir(trash + name).removeRecursively());
            }
            if (!FileSystem::itemExists(decoy))
                QVERIFY(QDir().rename(trash + u"/info"_s, decoy));
            QCOMPARE(::chown(decoyPath.constData(), 0, 0), 0);
        }
        qInfo("300 moves into a Trash being made: root's folder handed over %d times", handedOver);
        QCOMPARE(handedOver, 0);
    }

    // A folder mounted inside an item: deleting would empty the mounted folder's source, and
    // a move would carry the live mount into the Trash.
    void mountInsideAnItemIsRefused_data() {
        QTest::addColumn<RemovalMode>("mode");
        QTest::addColumn<QString>("mountPoint");
        for (RemovalMode mode : {RemovalMode::trash, RemovalMode::permanent}) {
            QTest::addRow("mount inside, %s", qPrintable(modeName(mode)))
                << mode << u"home/Library/Caches/com.example.x/inner"_s;
            QTest::addRow("the item is the mount point, %s", qPrintable(modeName(mode)))
                << mode << u"home/Library/Caches/com.example.x"_s;
        }
    }
    void mountInsideAnItemIsRefused() {
        QFETCH(RemovalMode, mode);
        QFETCH(QString, mountPoint);
        TreeBuilder tree;
        const QString source = tree.file(u"source/precious"_s, "precious");
        tree.folder(u"home/Library/Caches/com.example.x/inner"_s);
        const QString item = tree.path(u"home/Library/Caches/com.example.x"_s);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, tree.folder(u"data"_s));
        environment.insert(u"MOUNT_SOURCE"_s, tree.path(u"source"_s));
        environment.insert(u"MOUNT_POINT"_s, tree.path(mountPoint));
        const QStringList launcher{
            u"unshare"_s, u"--mount"_s, u"/bin/sh"_s, u"-c"_s,
            u"mount --make-rprivate / && mount --bind \"$MOUNT_SOURCE\" \"$MOUNT_POINT\" "
            "|| exit 77; exec \"$0\" \"$@\""_s};

        const ChildRemoval run =
            removeInChild({u"--home"_s, tree.path(u"home"_s), u"--root"_s, tree.path(u"root"_s),
                           u"--mode"_s, modeName(mode), item},
                          environment, {}, launcher);
        if (run.exitCode == 77 || run.errors.contains(u"unshare failed"_s))
            QSKIP("bind mounts need root or CAP_SYS_ADMIN in a mount namespace of the test's own");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.report.removed().isEmpty());
        QCOMPARE(run.report.failed(), (QList<RemovalReport::Failure>{
                                          {FilePath(item), u"holds a mounted file system"_s}}));
        QCOMPARE(contentsOf(source), QByteArray("precious"));
        QVERIFY(exists(item + u"/inner"_s));
        QVERIFY(QDir(tree.path(u"data/Trash/files"_s)).isEmpty());
    }

    // 100,000 levels in a process with a 1 MiB stack and 64 descriptors: the deletion
    // needs neither more stack nor more descriptors as it goes deeper.
    void deepTreeWithLittleStackAndFewDescriptors() {
        TreeBuilder tree;
        const QString item = tree.folder(u"home/Library/Caches/com.example.deep"_s);
        makeChain(item, 100'000);
        const QStringList launcher{u"/bin/sh"_s, u"-c"_s,
                                   u"ulimit -s 1024 && ulimit -n 64 && exec \"$0\" \"$@\""_s};

        const ChildRemoval run =
            removeInChild({u"--home"_s, tree.path(u"home"_s), u"--root"_s, tree.path(u"root"_s),
                           u"--mode"_s, u"permanent"_s, item},
                          QProcessEnvironment::systemEnvironment(), {}, launcher);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(run.report.removed(), QList<FilePath>{FilePath(item)});
        QVERIFY(run.report.failed().isEmpty());
        QVERIFY(!exists(item));
    }

    // Another process exchanges one subfolder of the item with a link to a folder holding
    // files of the same names while the subfolders are deleted on several threads at once.
    // Each worker holds its folder by descriptor and opens the next without following links,
    // so the files behind the link are never touched, and the item is either gone or, when
    // the deletion stopped, still there under its name.
    void subtreeSwappedForALinkWhileWorkersRun() {
        TreeBuilder tree;
        for (int i = 0; i < 20; ++i)
            tree.file(u"elsewhere/f"_s + QString::number(i), "victim");
        const QString decoy = tree.link(u"home/Library/Decoy"_s, tree.path(u"elsewhere"_s));
        const Remover remover{
            Places::at(FilePath(tree.path(u"home"_s)), FilePath(tree.path(u"root"_s)))};
        long exchanges = 0;
        for (int round = 0; round < 20; ++round) {
            const QString item = tree.path(u"home/Library/Caches/com.example.wide"_s);
            for (int folder = 0; folder < 32; ++folder) {
                for (int i = 0; i < 20; ++i)
                    tree.file(u"home/Library/Caches/com.example.wide/s"_s +
                                  QString::number(folder) + u"/f"_s + QString::number(i),
                              "item");
            }
            // Named from inside the item, the subfolder stays within reach once the removal
            // has set the item aside under another name.
            QProcess swapper;
            swapper.setWorkingDirectory(item);
            swapper.start(QStringLiteral(ORNIVEX_LINK_SWAPPER), {u"s7"_s, decoy});
            QVERIFY(swapper.waitForStarted());
            QTest::qWait(5);

            const RemovalReport report =
                remover.remove({leftoverAt(item)}, {.mode = RemovalMode::permanent,
                                                    .allowAdministrator = false,
                                                    .stopsLaunchJobs = false});
            swapper.closeWriteChannel();
            QVERIFY(swapper.waitForFinished(10'000));
            exchanges += swapper.readAllStandardOutput().trimmed().toLong();

            for (int i = 0; i < 20; ++i)
                QCOMPARE(contentsOf(tree.path(u"elsewhere/f"_s + QString::number(i))), "victim");
            if (report.failed().isEmpty())
                QVERIFY(!exists(item));
            else
                QVERIFY2(exists(item), qPrintable(report.failed().constFirst().reason));
            // The swapper may have stopped with the subfolder outside the item, or the link
            // inside it: both go before the next round.
            if (!QFileInfo(decoy).isSymLink()) {
                QVERIFY(QDir(decoy).removeRecursively());
                QVERIFY(QFile::link(tree.path(u"elsewhere"_s), decoy));
            }
            QDir(item).removeRecursively();
        }
        QVERIFY(exchanges > 0);
    }

    // Another process deletes the same files while the deletion runs: what it takes first is
    // gone, not a failure.
    void entriesVanishingMeanwhileCountAsGone() {
        TreeBuilder tree;
        const QString item = tree.folder(u"home/Library/Caches/com.example.busy"_s);
        for (int i = 0; i < 20'000; ++i)
            tree.file(u"home/Library/Caches/com.example.busy/"_s + QString::number(i % 50) + u'/' +
                      QString::number(i));
        QProcess rival;
        rival.start(u"find"_s, {item, u"-type"_s, u"f"_s, u"-delete"_s});
        QVERIFY(rival.waitForStarted());

        const Remover remover{
            Places::at(FilePath(tree.path(u"home"_s)), FilePath(tree.path(u"root"_s)))};
        const RemovalReport report =
            remover.remove({leftoverAt(item)}, {.mode = RemovalMode::permanent,
                                                .allowAdministrator = false,
                                                .stopsLaunchJobs = false});
        rival.waitForFinished();
        QCOMPARE(report.failed(), QList<RemovalReport::Failure>());
        QCOMPARE(report.removed(), QList<FilePath>{FilePath(item)});
        QVERIFY(!exists(item));
    }

    // A file in the Trash with no .trashinfo is someone's: a new item of the same name takes
    // the next free name instead of replacing it.
    void orphanedTrashEntryIsKept() {
        TreeBuilder tree;
        const QString name = u"com.example.orphan"_s;
        const QString trash = tree.path(u"home/.local/share/Trash"_s);
        const QString files = trash + u"/files/"_s;
        QVERIFY(QDir().mkpath(files));
        QFile orphan(files + name);
        QVERIFY(orphan.open(QIODevice::WriteOnly) && orphan.write("orphan") == 6);
        orphan.close();
        const QString item = tree.file(u"home/Library/Caches/"_s + name, "item");

        const Remover remover{
            Places::at(FilePath(tree.path(u"home"_s)), FilePath(tree.path(u"root"_s)))};
        const RemovalReport report = remover.remove(
            {leftoverAt(item)},
            {.mode = RemovalMode::trash, .allowAdministrator = false, .stopsLaunchJobs = false});
        QCOMPARE(report.removed(), QList<FilePath>{FilePath(item)});
        QCOMPARE(contentsOf(files + name), QByteArray("orphan"));
        QCOMPARE(contentsOf(files + name + u".2"_s), QByteArray("item"));
        QVERIFY(exists(trash + u"/info/"_s + name + u".2.trashinfo"_s));
        QVERIFY(!exists(trash + u"/info/"_s + name + u".trashinfo"_s));
    }

    // What Ornivex trashes, a desktop's Trash lists and can put back.
    void trashInfoRecordsWhereTheItemWas() {
        TreeBuilder tree;
        const QString item = tree.file(u"home/Library/Caches/Ünï 100% sûr ω 日本"_s, "item");
        const QDateTime when(QDate(2024, 5, 3), QTime(14, 5, 9));
        const Remover remover{
            Places::at(FilePath(tree.path(u"home"_s)), FilePath(tree.path(u"root"_s))), {}, [when] {
                return when;
            }};
        const RemovalReport report = remover.remove(
            {leftoverAt(item)},
            {.mode = RemovalMode::trash, .allowAdministrator = false, .stopsLaunchJobs = false});
        QCOMPARE(report.removed(), QList<FilePath>{FilePath(item)});

        const QString name = FilePath(item).lastComponent();
        const QString trash = tree.path(u"home/.local/share/Trash"_s);
        const QByteArray info = contentsOf(trash + u"/info/"_s + name + u".trashinfo"_s);
        qInfo("%s", info.constData());
        QCOMPARE(info, "[Trash Info]\nPath=" + percentEncoded(item.toUtf8()) +
                           "\nDeletionDate=2024-05-03T14:05:09\n");
        QCOMPARE(contentsOf(trash + u"/files/"_s + name), QByteArray("item"));

        QProcess gio;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, tree.path(u"home/.local/share"_s));
        gio.setProcessEnvironment(environment);
        gio.start(u"gio"_s, {u"list"_s, u"trash://"_s});
        if (!gio.waitForFinished(10'000) || gio.exitStatus() != QProcess::NormalExit ||
            gio.exitCode() != 0)
            QSKIP("GIO's trash backend is not installed; the .trashinfo was checked by hand");
        QVERIFY(QString::fromUtf8(gio.readAllStandardOutput()).contains(name));
    }
};

QTEST_MAIN(RemovalAttackTest)
#include "removal_attack_test.moc"
