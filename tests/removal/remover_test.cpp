/*
 * Runs Remover::remove on real files and checks both its report and what is left on the disk.
 * Apart from the empty list, each case builds a tree, describes items the way a scan would, hands
 * them to a Remover whose home and root lie in that tree, and compares the removed and failed
 * items. The Trash is set up once before the first case. Where system tools could be called, fake
 * scripts stand in and write a log, which the case reads back to see what was run.
 */
#include "fake_tool.h"
#include "platform/file_system.h"
#include "removal/removal_monitor.h"
#include "removal/remover.h"
#include "support/tree_builder.h"
#include "trash_sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString linkBlocked =
    u"Blocked by safety rules: path leads elsewhere through a symbolic link"_s;

// The item as a scan reports it: with the identity of what is there now.
Leftover leftoverAt(const QString& path, qint64 size = 0) {
    // The size is whatever the caller claims and is not measured, so the byte counts expected
    // below are sums of these claims and not of file sizes.
    Leftover leftover;
    leftover.url = FilePath(path);
    leftover.size = size;
    // A path with nothing behind it leaves the identity unset, which marks an item that no scan
    // ever saw.
    if (const std::optional<ItemStatus> status = FileSystem::statusOf(path))
        leftover.identity = status->identity;
    return leftover;
}

// An item a scan found that has gone since.
Leftover vanishedAt(const QString& path, qint64 size) {
    Leftover leftover = leftoverAt(path, size);
    // The numbers are made up; what counts is that an identity is set. A missing item with one is
    // reported as removed, while a missing item without one fails as "not found".
    leftover.identity = FileIdentity{1, 1, 1};
    return leftover;
}

QSet<QString> entriesOf(const QString& folder) {
    // QDir::System makes the listing include links whose target is missing. A folder that does not
    // exist gives an empty set.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    return {names.begin(), names.end()};
}

bool exists(const QString& path) {
    return FileSystem::itemExists(path);
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // The marker keeps a missing or unreadable file distinct from an empty one when contents are
    // compared.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class RemoverTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first case, so the Trash is set up before any item can be
    // moved there.
    void initTestCase() { sandboxTrash(); }

    void emptyListGivesTheEmptyReport() {
        // These are plain paths rather than a tree, which suits this case alone because it hands
        // in no item. With every option switched on, the result must still equal a default report.
        const Remover remover{Places::at(FilePath(u"/Users/u"_s), FilePath(u"/"_s))};
        QCOMPARE(remover.remove({}, {.mode = Remover::Mode::trash,
                                     .allowAdministrator = true,
                                     .stopsLaunchJobs = true}),
                 RemovalReport());
    }

    void everyItemIsAccountedFor_data() {
        QTest::addColumn<Remover::Mode>("mode");
        QTest::newRow("trash") << Remover::Mode::trash;
        QTest::newRow("permanent") << Remover::Mode::permanent;
    }
    void everyItemIsAccountedFor() {
        QFETCH(Remover::Mode, mode);
        TreeBuilder tree;
        const QString home = tree.folder(u"home"_s);
        const QString cache = tree.fileOfSize(u"home/Library/Caches/com.example.a"_s, 10);
        const QString support = tree.folder(u"home/Library/Application Support/Example"_s);
        // fileOfSize takes a path relative to the tree, but `support` is a full one. With a root
        // of "/tmp/t", six characters, mid(7) drops the root and its slash and leaves
        // "home/Library/...".
        const QString inner = tree.fileOfSize(support.mid(tree.root().size() + 1) + u"/data"_s, 5);
        const QString victim = tree.file(u"victim.txt"_s, "keep");
        const QString victimFolder = tree.file(u"victim-folder/keep"_s, "keep");
        // The folder to be removed holds a link to a file and a link to a folder outside it.
        // Removing it must take the links and leave both targets, which is checked below.
        tree.link(u"home/Library/Application Support/Example/outside"_s, victim);
        tree.link(u"home/Library/Application Support/Example/outside-folder"_s,
                  tree.path(u"victim-folder"_s));
        const QString refused = tree.file(u"home/Documents/notes.txt"_s);
        const QString gone = tree.path(u"home/Library/Caches/com.example.gone"_s);
        const QString neverThere = tree.path(u"home/Library/Caches/com.example.never"_s);
        const QString trashFiles = home + u"/.local/share/Trash/files"_s;
        // Taken before the removal, so that subtracting it later leaves just what this run added.
        const QSet<QString> trashedBefore = entriesOf(trashFiles);

        const Remover remover{Places::at(FilePath(home), FilePath(tree.path(u"root"_s)))};
        // The cache is listed twice: both entries end in the report, the later size counts
        // once. The folder's file is listed after the folder and goes with it.
        const RemovalReport report =
            remover.remove({leftoverAt(refused, 5), leftoverAt(cache, 10), vanishedAt(gone, 7),
                            leftoverAt(support, 20), leftoverAt(cache, 30), leftoverAt(inner, 4),
                            leftoverAt(neverThere, 3)},
                           {.mode = mode, .allowAdministrator = false});

        // `gone` comes first although it was handed in third, so the report does not follow the
        // order of the list throughout. The others keep their order, and the cache appears once
        // for each time it was listed.
        const QList<FilePath> removed{FilePath(gone), FilePath(cache), FilePath(support),
                                      FilePath(cache), FilePath(inner)};
        QCOMPARE(report.removed(), removed);
        QCOMPARE(report.failed(),
                 (QList<RemovalReport::Failure>{
                     {FilePath(refused),
                      u"Blocked by safety rules: outside the locations Ornivex manages"_s},
                     {FilePath(neverThere), u"not found"_s}}));
        // 30 for the second listing of the cache plus 20 for the folder. The cache's first 10, the
        // 4 of the file inside the folder, the 7 of the item already gone and the sizes of the two
        // failures add nothing.
        QCOMPARE(report.freedBytes, 50);
        QVERIFY(exists(refused));
        QVERIFY(!exists(cache));
        QVERIFY(!exists(support));
        QVERIFY(exists(victim) && exists(victimFolder));

        // Each item tells where the Trash put it, and only the two that went there do.
        const QSet<QString> trashed = entriesOf(trashFiles) - trashedBefore;
        // Keyed by item id and looked up by path below, so for these items the two must be the
        // same text.
        QHash<QString, QString> trashPaths;
        for (const RemovalReport::Item& item : report.items) {
            if (item.trashPath)
                trashPaths.insert(item.id(), item.trashPath->path());
        }
        // Permanent removal must leave no trace in the Trash; the remaining checks look inside it
        // and apply to the other mode.
        if (mode == Remover::Mode::permanent) {
            QVERIFY(trashed.isEmpty());
            QVERIFY(trashPaths.isEmpty());
            return;
        }
        QCOMPARE(trashed.size(), 2);
        QCOMPARE(trashPaths.size(), 2);
        // Cutting off the folder and its slash leaves the entry's name, which must be among the
        // new names, so the report cannot point at something that was there before.
        for (const QString& path : std::as_const(trashPaths))
            QVERIFY2(trashed.contains(path.mid(trashFiles.size() + 1)), qPrintable(path));
        QVERIFY(QFileInfo(trashPaths.value(cache)).isFile());
        QVERIFY(QFileInfo(trashPaths.value(support) + u"/data"_s).isFile());
        // One of the two new entries is a file and the other a folder, so the kind finds the
        // folder whatever name the Trash gave it.
        const auto folder = std::find_if(trashed.begin(), trashed.end(), [&](const QString& name) {
            return QFileInfo(trashFiles + u'/' + name).isDir();
        });
        QVERIFY(folder != trashed.end());
        const QFileInfo link(trashFiles + u'/' + *folder + u"/outside"_s);
        QVERIFY(link.isSymLink());
        // The link was moved as a link: inside the Trash it still names the file outside, which
        // stayed where it was.
        QCOMPARE(link.symLinkTarget(), victim);
    }

    // The guard judges "x/" as "x" and "a/./x" as written; the removal must follow the same
    // item, never report a present one as gone, and account for every spelling handed in.
    // The watcher sees every item handed in finished once, refused ones included; asked to
    // stop, the removal touches nothing more and reports what it left in place.
    void progressCountsEveryItemAndAStopLeavesTheRest_data() {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("to the end") << false;
        QTest::newRow("stopped") << true;
    }
    void progressCountsEveryItemAndAStopLeavesTheRest() {
        QFETCH(bool, stopped);
        TreeBuilder tree;
        const QString home = tree.folder(u"home"_s);
        const QString refused = tree.file(u"home/Documents/notes.txt"_s);
        QStringList caches;
        for (const QString& name : {u"com.example.a"_s, u"com.example.b"_s})
            caches.append(tree.fileOfSize(u"home/Library/Caches/"_s + name, 10));
        RemovalMonitor monitor;
        // The stop is requested before the removal begins, so the result does not depend on
        // timing.
        if (stopped)
            monitor.requestStop();
        const Remover remover{Places::at(FilePath(home), FilePath(tree.path(u"root"_s)))};
        const RemovalReport report = remover.remove(
            {leftoverAt(refused, 5), leftoverAt(caches[0], 10), leftoverAt(caches[1], 20)},
            {.mode = Remover::Mode::permanent, .monitor = &monitor});

        const RemovalProgress progress = monitor.progress();
        QCOMPARE(progress.itemCount, 3);
        QCOMPARE(progress.itemsDone, 3);
        // 5 + 10 + 20 = 35, the refused item included. The done counts reach the totals even after
        // a stop, because an item counts as done once its outcome is settled, removed or not.
        QCOMPARE(progress.byteCount, 35);
        QCOMPARE(progress.bytesDone, 35);
        QVERIFY(!progress.currentItem);
        QCOMPARE(report.stopped, stopped);
        // A stop adds the two caches to the refused item, making three failures instead of one.
        QCOMPARE(report.failed().size(), stopped ? 3 : 1);
        // The refused item keeps its own reason even when the removal is stopped, so the guard's
        // verdict is not replaced by the message about stopping.
        QVERIFY(report.failed().first().reason.startsWith(u"Blocked by safety rules: "_s));
        for (const QString& cache : caches) {
            QCOMPARE(exists(cache), stopped);
            QCOMPARE(report.removed().contains(FilePath(cache)), !stopped);
        }
        if (stopped) {
            QCOMPARE(report.failed().last().reason, u"Left in place: the removal was stopped"_s);
            QCOMPARE(report.freedBytes, 0);
        }
    }

    void everySpellingIsJudgedOnItsOwn() {
        TreeBuilder tree;
        const QString home = tree.folder(u"home"_s);
        const QString file = tree.fileOfSize(u"home/Library/Caches/com.example.file"_s, 10);
        // Nothing is created at the target, so the link dangles. With a slash after it, the kernel
        // would follow the link and find nothing, though the link itself is there.
        const QString dangling =
            tree.link(u"home/Library/Caches/com.example.dead"_s, tree.path(u"nowhere"_s));
        const QString cache = tree.fileOfSize(u"home/Library/Caches/com.example.x"_s, 10);
        // Names the same file as `cache`. Refusing this spelling must not keep the plain one,
        // handed in after it, from being removed.
        const QString relative = home + u"/Library/Caches/./com.example.x"_s;

        const Remover remover{Places::at(FilePath(home), FilePath(tree.path(u"root"_s)))};
        const RemovalReport report =
            remover.remove({leftoverAt(file + u'/', 10), leftoverAt(dangling + u'/', 0),
                            leftoverAt(relative, 1), leftoverAt(cache, 10)},
                           {.mode = Remover::Mode::permanent,
                            .allowAdministrator = false,
                            .stopsLaunchJobs = false});

        // The report repeats each path as it was handed in, trailing slash included, so a caller
        // can match results to its own list.
        QCOMPARE(report.removed(), (QList<FilePath>{FilePath(file + u'/'),
                                                    FilePath(dangling + u'/'), FilePath(cache)}));
        QCOMPARE(report.failed(),
                 (QList<RemovalReport::Failure>{
                     {FilePath(relative),
                      u"Blocked by safety rules: path contains relative components"_s}}));
        // 10 for the file, 0 for the link and 10 for the cache; the 1 claimed by the refused
        // spelling is left out.
        QCOMPARE(report.freedBytes, 20);
        QVERIFY(!exists(file));
        QVERIFY(!exists(dangling));
        QVERIFY(!exists(cache));
    }

    void launchAgentsAreBootedOutBeforeRemoval_data() {
        QTest::addColumn<bool>("stopsLaunchJobs");
        QTest::newRow("stopping launch jobs") << true;
        QTest::newRow("leaving launch jobs") << false;
    }
    void launchAgentsAreBootedOutBeforeRemoval() {
        QFETCH(bool, stopsLaunchJobs);
        TreeBuilder tree;
        const QString log = tree.path(u"launchctl.log"_s);
        SystemTools tools;
        // The script logs each argument followed by a bar, then "present" if its third argument,
        // the agent's file, still exists. A line such as "bootout|gui/501|/path/x.plist|present"
        // thus proves that the call came before the removal. Exit status 5 shows that a failing
        // launchctl does not hold the removal back.
        tools.launchctl = writeFakeTool(
            tree.path(u"launchctl"_s),
            u"{ printf '%s|' \"$@\"; [ -e \"$3\" ] && printf present; echo; } >> '"_s + log +
                u"'; exit 5"_s);
        const QString userAgent = tree.file(u"home/Library/LaunchAgents/com.example.agent.plist"_s);
        const QString systemAgent =
            tree.file(u"root/Library/LaunchAgents/com.example.agent.plist"_s);
        const QString daemon = tree.file(u"root/Library/LaunchDaemons/com.example.daemon.plist"_s);
        // Has the name of an agent's file but lies in Caches, so it checks that the folder, and
        // not the name, decides whether launchctl is called.
        const QString cache = tree.file(u"home/Library/Caches/com.example.agent.plist"_s);

        const Remover remover{
            Places::at(FilePath(tree.path(u"home"_s)), FilePath(tree.path(u"root"_s))), tools};
        const RemovalReport report = remover.remove(
            {leftoverAt(userAgent), leftoverAt(systemAgent), leftoverAt(daemon), leftoverAt(cache)},
            {.mode = Remover::Mode::permanent,
             .allowAdministrator = false,
             .stopsLaunchJobs = stopsLaunchJobs});

        // All four files go in both rows; the option changes the calls to launchctl and not what
        // is removed.
        QCOMPARE(report.removed().size(), 4);
        QVERIFY(report.failed().isEmpty());
        const QString domain = u"gui/"_s + QString::number(getuid());
        // Both agents, the one under the root included, are booted out of the domain of the user
        // running the test, in the order handed in. The daemon and the cache get no call.
        const QStringList expected =
            stopsLaunchJobs
                ? QStringList{u"bootout|"_s + domain + u'|' + userAgent + u"|present"_s,
                              u"bootout|"_s + domain + u'|' + systemAgent + u"|present"_s}
                : QStringList{};
        QCOMPARE(logLines(log), expected);
    }

    void onlyTheFileTheScanFoundIsRemoved_data() {
        QTest::addColumn<Remover::Mode>("mode");
        QTest::newRow("trash") << Remover::Mode::trash;
        QTest::newRow("permanent") << Remover::Mode::permanent;
    }
    // The scan recorded which file each path named; whatever stands there when the removal
    // comes (put there while the confirmation was open) is not the item, and stays.
    void onlyTheFileTheScanFoundIsRemoved() {
        QFETCH(Remover::Mode, mode);
        TreeBuilder tree;
        const QString home = tree.folder(u"home"_s);
        const QString item = tree.path(u"home/Library/Caches/com.example.x"_s);
        tree.file(u"home/Library/Caches/com.example.x/data"_s, "item");
        // The identity must be taken before the swap below; taken afterwards, it would match the
        // newcomer and the removal would go ahead.
        const Leftover found = leftoverAt(item, 10);
        // A rename keeps the file's identity, so the item the scan found still exists, but under
        // another path. The removal must neither chase it there nor take what now stands in its
        // place.
        QVERIFY(QDir().rename(item, tree.path(u"moved"_s)));
        tree.file(u"home/Library/Caches/com.example.x/data"_s, "newcomer");

        const Remover remover{Places::at(FilePath(home), FilePath(tree.path(u"root"_s)))};
        const RemovalReport report =
            remover.remove({found}, {.mode = mode, .allowAdministrator = false});

        QVERIFY(report.removed().isEmpty());
        QCOMPARE(report.failed(), (QList<RemovalReport::Failure>{
                                      {FilePath(item), u"changed since it was found"_s}}));
        QCOMPARE(report.freedBytes, 0);
        // Both folders are read back, since the report alone would not show that a file had been
        // touched.
        QCOMPARE(contentsOf(item + u"/data"_s), QByteArray("newcomer"));
        QCOMPARE(contentsOf(tree.path(u"moved/data"_s)), QByteArray("item"));
    }

    // Moving a bundle that is a link moves the link alone: the report would call the
    // application removed while all of it stays.
    void aBundleThatIsALinkFailsAndStays() {
        TreeBuilder tree;
        tree.file(u"real/Example.app/Contents/Info.plist"_s, "plist");
        tree.folder(u"root/Applications"_s);
        const QString bundle =
            tree.link(u"root/Applications/Example.app"_s, tree.path(u"real/Example.app"_s));
        Leftover application = leftoverAt(bundle, 2'200'000);
        application.category = LeftoverCategory::application;
        // Marks this as the application's own bundle, which may be reached through a linked
        // folder. This case shows that the allowance does not extend to a bundle that is a link
        // itself.
        application.isApplicationBundle = true;

        const Remover remover{
            Places::at(FilePath(tree.path(u"home"_s)), FilePath(tree.path(u"root"_s)))};
        const RemovalReport report = remover.remove(
            {application}, {.mode = Remover::Mode::trash, .allowAdministrator = false});

        QVERIFY(report.removed().isEmpty());
        QCOMPARE(report.failed().size(), 1);
        QVERIFY2(report.failed()[0].reason.contains(u"symbolic link"_s),
                 qPrintable(report.failed()[0].reason));
        // Both the link and the application behind it must be there afterwards.
        QVERIFY(QFileInfo(bundle).isSymLink());
        QVERIFY(exists(tree.path(u"real/Example.app/Contents/Info.plist"_s)));
    }

    // Whoever may write to a Trash folder may take what is in it, or swap its folders.
    void aTrashOthersMayWriteIsRefused() {
        TreeBuilder tree;
        const QString home = tree.folder(u"home"_s);
        const QString trash = tree.folder(u"home/.local/share/Trash"_s);
        // Qt's permission flags are hexadecimal, with one digit each for owner, current user,
        // group and others, so 0x7777 lets everyone read, write and enter, like mode 0777.
        QVERIFY(QFile::setPermissions(trash, QFile::Permissions(0x7777)));
        const QString item = tree.file(u"home/Library/Caches/com.example.x"_s, "item");

        const Remover remover{Places::at(FilePath(home), FilePath(tree.path(u"root"_s)))};
        const RemovalReport report = remover.remove(
            {leftoverAt(item)}, {.mode = Remover::Mode::trash, .allowAdministrator = false});

        QVERIFY(report.removed().isEmpty());
        QCOMPARE(report.failed().size(), 1);
        // Only the end of the reason is compared, so the text before it may change without
        // breaking the case.
        QVERIFY2(report.failed()[0].reason.endsWith(u"it is writable by other users"_s),
                 qPrintable(report.failed()[0].reason));
        QVERIFY(exists(item));
    }

    // A folder on the way to an item may be a symbolic link: the item is judged where the
    // file system will reach it. Aliases of the same place still pass, and a link that is
    // the item itself is removed as a link.
    void linksAreJudgedWhereTheyLead_data() {
        // Paths are relative to the tree unless they start with a slash. An empty `realFile` means
        // that nothing is created, and an empty `survivor` that nothing is checked for still being
        // there.
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("realFile");
        QTest::addColumn<QString>("linkPath");
        QTest::addColumn<QString>("linkTarget");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("handedAsBundle");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QString>("survivor");
        // By its spelling the item lies in Caches, but the link makes it elsewhere/victim. Judging
        // the spelling alone would delete a file outside the locations.
        QTest::newRow("Caches linked to a folder outside the locations")
            << u"home"_s << u"root"_s << u"elsewhere/victim"_s << u"home/Library/Caches"_s
            << u"elsewhere"_s << u"home/Library/Caches/victim"_s << false << true
            << u"elsewhere/victim"_s;
        // Here the link sits one level higher, so checking just the item's direct parent would
        // miss it.
        QTest::newRow("Library linked to a folder outside the locations")
            << u"home"_s << u"root"_s << u"elsewhere/Caches/victim"_s << u"home/Library"_s
            << u"elsewhere"_s << u"home/Library/Caches/victim"_s << false << true
            << u"elsewhere/Caches/victim"_s;
        QTest::newRow("Caches linked to a system folder")
            << u"home"_s << u"root"_s << QString() << u"home/Library/Caches"_s << u"/proc/self"_s
            << u"home/Library/Caches/status"_s << false << true << u"/proc/self/status"_s;
        // The place reached can itself hold removable items, but it is not the one the item's path
        // names, so the item is still refused.
        QTest::newRow("Caches linked to the system's launch daemons")
            << u"home"_s << u"root"_s << u"root/Library/LaunchDaemons/com.example.daemon.plist"_s
            << u"home/Library/Caches"_s << u"root/Library/LaunchDaemons"_s
            << u"home/Library/Caches/com.example.daemon.plist"_s << false << true
            << u"root/Library/LaunchDaemons/com.example.daemon.plist"_s;
        // The root handed to Places and the item's path go through the same link, so both lead to
        // the same real folder and the item counts as inside it.
        QTest::newRow("root reached through a link")
            << u"home"_s << u"root-link"_s << u"real-root/Library/Caches/com.example.x"_s
            << u"root-link"_s << u"real-root"_s << u"root-link/Library/Caches/com.example.x"_s
            << false << false << QString();
        QTest::newRow("home reached through a link")
            << u"home-link"_s << u"root"_s << u"real-home/Library/Caches/com.example.x"_s
            << u"home-link"_s << u"real-home"_s << u"home-link/Library/Caches/com.example.x"_s
            << false << false << QString();
        // Only the last component is a link. It is removed, and the file behind it must survive.
        QTest::newRow("the item itself is a link")
            << u"home"_s << u"root"_s << u"elsewhere/target/data"_s
            << u"home/Library/Caches/com.example.link"_s << u"elsewhere/target"_s
            << u"home/Library/Caches/com.example.link"_s << false << false
            << u"elsewhere/target/data"_s;
        // Differs from the next row in `handedAsBundle` alone; that flag decides between removal
        // and refusal.
        QTest::newRow("bundle through a linked Applications folder")
            << u"home"_s << u"root"_s << u"real-apps/Example.app/Contents/Info.plist"_s
            << u"root/Applications"_s << u"real-apps"_s << u"root/Applications/Example.app"_s
            << true << false << QString();
        // Only the application's own bundle may be reached through a link; an item that merely
        // ends in .app, handed over without saying what it is, takes the strict rule.
        QTest::newRow("another .app through a linked Applications folder")
            << u"home"_s << u"root"_s << u"real-apps/Example.app/Contents/Info.plist"_s
            << u"root/Applications"_s << u"real-apps"_s << u"root/Applications/Example.app"_s
            << false << true << u"real-apps/Example.app/Contents/Info.plist"_s;
    }
    void linksAreJudgedWhereTheyLead() {
        QFETCH(QString, home);
        QFETCH(QString, root);
        QFETCH(QString, realFile);
        QFETCH(QString, linkPath);
        QFETCH(QString, linkTarget);
        QFETCH(QString, item);
        QFETCH(bool, handedAsBundle);
        QFETCH(bool, blocked);
        QFETCH(QString, survivor);
        TreeBuilder tree;
        tree.folder(u"home/Library"_s);
        tree.folder(u"root/Library"_s);
        if (!realFile.isEmpty())
            tree.file(realFile, "keep");
        const auto inTree = [&](const QString& path) {
            return path.startsWith(u'/') ? path : tree.path(path);
        };
        // Some rows put the link where home/Library was just created, and a link cannot be made
        // over an existing folder. rmdir removes empty folders only and does nothing in the rows
        // where the path is still free.
        QDir().rmdir(tree.path(linkPath));
        tree.link(linkPath, inTree(linkTarget));
        const QString log = tree.path(u"pkexec.log"_s);
        SystemTools tools;
        // Administrator rights are allowed below, so a removal that turned to pkexec would run
        // this script and leave a line in the log.
        tools.pkexec =
            writeFakeTool(tree.path(u"pkexec"_s), u"echo ran > '"_s + log + u"'; exit 0"_s);

        const Remover remover{Places::at(FilePath(tree.path(home)), FilePath(tree.path(root))),
                              tools};
        const FilePath url(tree.path(item));
        // Makes sure the item can be reached through the link first; otherwise a missing file
        // could pass for a refused one.
        QVERIFY(exists(url.path()));
        Leftover leftover = leftoverAt(url.path());
        leftover.isApplicationBundle = handedAsBundle;
        const RemovalReport report = remover.remove({leftover}, {.mode = Remover::Mode::permanent,
                                                                 .allowAdministrator = true,
                                                                 .stopsLaunchJobs = true});

        if (blocked) {
            // The whole list is compared, so the item must fail once, under the path handed in,
            // and for the link rather than for another rule.
            QCOMPARE(report.failed(), (QList<RemovalReport::Failure>{{url, linkBlocked}}));
            QVERIFY(report.removed().isEmpty());
        } else {
            QCOMPARE(report.removed(), QList<FilePath>{url});
            QVERIFY(report.failed().isEmpty());
            QVERIFY(!exists(url.path()));
        }
        if (!survivor.isEmpty())
            QVERIFY(exists(inTree(survivor)));
        // Holds for every row: a refusal is not retried with administrator rights, and the
        // permitted removals do not need them.
        QVERIFY(logLines(log).isEmpty());
    }
};

QTEST_MAIN(RemoverTest)
#include "remover_test.moc"
