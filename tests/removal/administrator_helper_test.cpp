/*
 * Checks the administrator stage and its helper program together, against both the reported
 * outcome and the files left on disk. All tests but one call the stage's run with a shell script
 * in place of pkexec; the script may alter the tree, exit early or execute the helper. The
 * remaining one starts the helper directly with a request of its own, so that it can choose the
 * Home folder and root freely. Items are known by their index in the request, and each travels
 * with an identity read before the helper starts. Three of the tests need root and skip without
 * it.
 */
#include "fake_tool.h"
#include "platform/file_system.h"
#include "removal/administrator_removal_protocol.h"
#include "removal/administrator_stage.h"
#include "support/linux_tree.h"
#include "support/tree_builder.h"
#include "system_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Relative to the tree, whose "root" folder stands for the system's root. The shell hooks quote it
// because of the space in the name.
const QString vendor = u"root/Library/Application Support/Vendor"_s;

// The identity is the one the path has at the moment of the call, so callers must ask before
// anything swaps the item. A path without a status gives nullopt.
std::optional<FileIdentity> identityOf(const QString& path) {
    const std::optional<ItemStatus> status = FileSystem::statusOf(path);
    return status ? std::optional(status->identity) : std::nullopt;
}

// A file that cannot be opened gives a fixed text, which differs from every content the tests
// expect and names the trouble in the failure message.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Deletes for this user in the tree's "home" and "root", its Trash the Home's.
AdministratorStage permanentStage(const TreeBuilder& tree, const SystemTools& tools) {
    // The tests that use this make only the Home folder, so the Trash path names a folder that is
    // not there; a permanent removal moves nothing into it. The layout is left at its default.
    return {FilePath(tree.path(u"home"_s)),
            FilePath(tree.path(u"root"_s)),
            RemovalMode::permanent,
            QDateTime::currentDateTime(),
            {tree.path(u"home/.local/share/Trash"_s).toUtf8(), getuid(), getgid()},
            tools};
}

// True only if the program started, ended by itself within 60 seconds and returned 0. If it could
// not start, waitForFinished returns false, and the exit code is looked at only after a normal
// exit.
bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60'000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Makes `path` with `contents` and its folders, all owned by `owner`.
QString ownedFile(const QString& top, const QString& relative, const SystemUser& owner) {
    // The loop makes every folder but takes the last part as the file name. For
    // asker/Library/Caches/com.example.x it makes asker, asker/Library and asker/Library/Caches
    // below top, and the file com.example.x is written afterwards.
    QString path = top;
    const QStringList parts = relative.split(u'/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += u'/' + parts[i];
        // The result is not looked at because the folder may exist already, as when two items
        // share their first folders. If it could not be made at all, the chown below fails and
        // ends the program.
        QDir().mkdir(path);
        if (::chown(QFile::encodeName(path).constData(), owner.user(), owner.group()) != 0)
            qFatal("cannot give %s away", qPrintable(path));
    }
    path += u'/' + parts.last();
    QFile file(path);
    // The text is 6 bytes long, so a short write counts as a failure too. Going on without the
    // file, or with a wrong owner, would make the test's result meaningless.
    if (!file.open(QIODevice::WriteOnly) || file.write("theirs") != 6)
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    if (::chown(QFile::encodeName(path).constData(), owner.user(), owner.group()) != 0)
        qFatal("cannot give %s away", qPrintable(path));
    return path;
}

// Runs the helper as pkexec would for `asker`, with every item's identity as it is now.
AdministratorRemovalProtocol::Answer askHelper(const SystemUser& asker, const QString& home,
                                               const QString& root, const QStringList& items) {
    // Neither the stage nor a script takes part here: home, root and items go into the request
    // just as the caller names them, even when they belong to someone else.
    AdministratorRemovalProtocol::Request request;
    request.mode = RemovalMode::permanent;
    request.home = home;
    request.root = root;
    request.stamp = QDateTime::currentDateTime();
    request.trash = home + u"/.local/share/Trash"_s;
    // The order matters, because the answer refers to each item by its position in this list.
    for (const QString& item : items)
        request.items.append({item, identityOf(item)});
    QProcess helper;
    // pkexec tells the program it starts who asked through PKEXEC_UID. The helper itself runs with
    // the rights of this process, which are root's in the test that calls this, so the variable
    // and the process's own user differ.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PKEXEC_UID"_s, QString::number(asker.user()));
    helper.setProcessEnvironment(environment);
    helper.start(QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER),
                 AdministratorRemovalProtocol::arguments(request));
    helper.waitForFinished(60'000);
    // If the helper did not start or ran out of time, the parser gets whatever output there is,
    // which may be none.
    return AdministratorRemovalProtocol::parseAnswer(
        QString::fromUtf8(helper.readAllStandardOutput()), items.size());
}

} // namespace

// The administrator stage on Linux: the real helper, started by a stand-in for pkexec that
// runs it as the current user after a hook has acted "while the prompt is up".
class AdministratorHelperTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a hook, which runs after the stage has started pkexec but before the helper,
    // with the item's expected fate. The reason is looked for inside the reported text.
    void helperJudgesAndWalksAgain_data() {
        QTest::addColumn<RemovalMode>("mode");
        QTest::addColumn<QString>("hook"); // shell, with $T the tree
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("reason"); // empty when the item is to be removed
        // The vendor folder is moved away and a link to elsewhere takes its place. The same path
        // then leads to the victim's com.example.x, which a helper that followed links would
        // delete.
        const QString swapFolder = u"mv \"$T/"_s + vendor +
                                   u"\" \"$T/moved\" && ln -s "
                                   "\"$T/elsewhere\" \"$T/"_s +
                                   vendor + u'"';
        const QString item = vendor + u"/com.example.x"_s;
        const QString link =
            u"Blocked by safety rules: path leads elsewhere through a symbolic link"_s;
        // Removes the Trash together with .local and share above it, so that the helper has to
        // make the whole chain.
        const QString missingTrash = u"rm -r \"$T/home/.local\""_s;
        QTest::newRow("a folder of the path swapped for a link, trash")
            << RemovalMode::trash << swapFolder << item << link;
        QTest::newRow("a folder of the path swapped for a link, permanent")
            << RemovalMode::permanent << swapFolder << item << link;
        // The item itself is untouched in this row; the Trash is what leads elsewhere, and the
        // item must stay rather than land in system.
        QTest::newRow("the Trash swapped for a link to a system folder")
            << RemovalMode::trash
            << u"rm -r \"$T/home/.local/share/Trash\" && ln -s \"$T/system\" "
               "\"$T/home/.local/share/Trash\""_s
            << item << u"it is reached through a symbolic link"_s;
        // The name is taken even though what takes it is a link, so the item goes to
        // com.example.x.2 and nothing is written through the link.
        QTest::newRow("the Trash's next name taken by a link")
            << RemovalMode::trash
            << u"ln -s \"$T/system\" \"$T/home/.local/share/Trash/files/com.example.x\""_s << item
            << QString();
        QTest::newRow("a missing Trash is made for the user")
            << RemovalMode::trash << missingTrash << item << QString();
        // ":" is the shell's command that does nothing. The tree stays as it was, and the refusal
        // is due to the path alone.
        QTest::newRow("a path the guard refuses")
            << RemovalMode::permanent << u":"_s << u"root/Library/Application Support"_s
            << u"Blocked by safety rules: refusing to remove a standard Library folder"_s;
    }
    // The path and identity given to the stage are right when run is called, and the hook changes
    // the tree only afterwards. Apart from the item's own fate, every row demands that both keep
    // files survive and that nothing arrives in the system folder.
    void helperJudgesAndWalksAgain() {
        QFETCH(RemovalMode, mode);
        QFETCH(QString, hook);
        QFETCH(QString, item);
        QFETCH(QString, reason);
        TreeBuilder tree;
        tree.file(vendor + u"/com.example.x/data"_s, "item");
        const QString victim = tree.file(u"elsewhere/com.example.x/keep"_s, "keep");
        const QString system = tree.file(u"system/keep"_s, "keep");
        // These two folders give system the shape of a Trash, so that nothing about its contents
        // would stop an item from being moved there by way of the link.
        tree.folder(u"system/files"_s);
        tree.folder(u"system/info"_s);
        const QString trash = tree.folder(u"home/.local/share/Trash"_s);
        tree.folder(u"home/.local/share/Trash/files"_s);
        tree.folder(u"home/.local/share/Trash/info"_s);
        SystemTools tools;
        tools.administratorHelper = QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER);
        // The script sets T, runs the hook and stops with status 99 if any part of it fails; the
        // stage would then report an error and the row would fail. Otherwise exec hands over to
        // the command line the stage built, with the current user as the one who asked.
        tools.pkexec = writeFakeTool(tree.path(u"pkexec"_s),
                                     u"T='"_s + tree.root() + u"'\n"_s + hook +
                                         u" || exit 99\nPKEXEC_UID=$(id -u) exec \"$@\""_s);
        const AdministratorStage stage{FilePath(tree.path(u"home"_s)),
                                       FilePath(tree.path(u"root"_s)),
                                       mode,
                                       QDateTime(QDate(2024, 5, 3), QTime(14, 5, 9)),
                                       {trash.toUtf8(), getuid(), getgid()},
                                       tools};
        const QString path = tree.path(item);

        // identityOf is called before run starts, so the helper is given the identity from before
        // the hook.
        const AdministratorStage::Outcome outcome = stage.run({{FilePath(path), identityOf(path)}});

        // Refusing one item is an ordinary outcome, told through reasons; an error here would mean
        // that the helper did not do its work.
        QCOMPARE(outcome.error, std::nullopt);
        if (reason.isEmpty()) {
            QCOMPARE(outcome.removed, QSet<qsizetype>{0});
            QVERIFY(!FileSystem::itemExists(path));
        } else {
            QVERIFY2(outcome.reasons.value(0).contains(reason),
                     qPrintable(outcome.reasons.value(0)));
            QVERIFY(outcome.removed.isEmpty());
        }
        QCOMPARE(contentsOf(victim), QByteArray("keep"));
        QCOMPARE(contentsOf(system), QByteArray("keep"));
        QVERIFY(QDir(tree.path(u"system/files"_s)).isEmpty());
        QVERIFY(QDir(tree.path(u"system/info"_s)).isEmpty());
        if (reason.isEmpty() && mode == RemovalMode::trash) {
            QCOMPARE(QFileInfo(trash).ownerId(), getuid());
            // Only the row that removed .local makes the helper create the Trash, and the hook's
            // text is how that row is known. Masking with the two read flags must leave nothing,
            // so neither the group nor others can list the folder.
            if (hook.startsWith(u"rm -r \"$T/home/.local\""))
                QCOMPARE(QFileInfo(trash).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                         QFile::Permissions());
            const QString files = trash + u"/files/com.example.x"_s;
            // True in the row whose hook put a link at this name, since isSymLink does not follow
            // it. The expected place is then files/com.example.x.2, and files/com.example.x in the
            // other rows.
            const bool nameTaken = QFileInfo(files).isSymLink();
            const QString trashed = nameTaken ? files + u".2"_s : files;
            QCOMPARE(contentsOf(trashed + u"/data"_s), QByteArray("item"));
            QCOMPARE(outcome.trashPaths.value(0), trashed);
        }
    }

    // The layout the request names picks the guard, never a wider one: the Linux layout's
    // system-wide items go with rights, what a package owns or the desktop shares does not,
    // and a folder named like a bundle gains nothing from its name there.
    void helperJudgesEachItemByTheLayoutsGuard_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("reason"); // empty: removed
        QTest::newRow("a program unpacked into /opt") << Layout::linux << u"/opt/Beacon"_s << QString();
        QTest::newRow("a menu entry of the machine")
            << Layout::linux << u"/usr/local/share/applications/beacon.desktop"_s << QString();
        // The same item as in the first row, with only the layout changed: what the Linux guard
        // lets go is outside the macOS guard's locations.
        QTest::newRow("/opt under the macOS guard")
            << Layout::macos << u"/opt/Beacon"_s << u"outside the locations Ornivex manages"_s;
        // /opt/acme lies beside /opt/Beacon and differs only in that the tree's package records
        // name it, which is enough to keep it.
        QTest::newRow("what a package owns")
            << Layout::linux << u"/opt/acme"_s << u"the package acme owns it"_s;
        QTest::newRow("a folder named like a bundle")
            << Layout::linux << u"/etc/Tool.app"_s << u"outside the locations Ornivex manages"_s;
        // Items inside /opt may go, as the first row shows, but the folder that holds them may
        // not.
        QTest::newRow("the table's own folder")
            << Layout::linux << u"/opt"_s << u"refusing to remove a standard folder"_s;
        QTest::newRow("what every application shares")
            << Layout::linux << u"~/.config/dconf"_s << u"shared with other applications"_s;
    }
    // Makes the item as a folder with one file in it, whatever its name suggests, and runs the
    // helper with the row's layout. The script changes nothing in the tree, so the path, the
    // layout and the package records are all that can decide the result.
    void helperJudgesEachItemByTheLayoutsGuard() {
        QFETCH(Layout, layout);
        QFETCH(QString, item);
        QFETCH(QString, reason);
        LinuxTree linux;
        linux.file(item + u"/data"_s);
        // The package is recorded in every row, so the rows that remove something also show that a
        // package elsewhere does not hold them back.
        linux.package(u"acme"_s, {u"/opt/acme"_s, u"/opt/acme/data"_s});
        SystemTools tools;
        tools.administratorHelper = QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER);
        tools.pkexec = writeFakeTool(linux.tree().path(u"pkexec"_s),
                                     u"PKEXEC_UID=$(id -u) exec \"$@\""_s);
        const AdministratorStage stage{FilePath(linux.home()),
                                       FilePath(linux.root()),
                                       RemovalMode::permanent,
                                       QDateTime::currentDateTime(),
                                       {(linux.home() + u"/.local/share/Trash"_s).toUtf8(),
                                        getuid(), getgid()},
                                       tools,
                                       layout};
        const QString path = linux.path(item);

        const AdministratorStage::Outcome outcome = stage.run({{FilePath(path), identityOf(path)}});

        QCOMPARE(outcome.error, std::nullopt);
        // An empty reason is contained in any text, so for rows that expect a removal the next two
        // lines decide: index 0 is in removed exactly when no reason is expected, and the item
        // still exists exactly when one is.
        QVERIFY2(outcome.reasons.value(0).contains(reason), qPrintable(outcome.reasons.value(0)));
        QCOMPARE(outcome.removed.contains(0), reason.isEmpty());
        QCOMPARE(FileSystem::itemExists(path), !reason.isEmpty());
    }

    // As root on behalf of another user, the helper makes Trash folders only inside that
    // user's own folders, and never moves an item into a Trash the user does not own.
    void helperMakesNoFolderTheUserCouldNot() {
        // Looked up by name because the id is not the same on every system. Null means that there
        // is no such user, and the test is skipped.
        const passwd* nobody = getpwnam("nobody");
        if (geteuid() != 0 || !nobody)
            QSKIP("needs root, acting on behalf of the unprivileged user");
        TreeBuilder tree;
        const QString item = tree.file(vendor + u"/com.example.x"_s, "item");
        // The test runs as root here, so system and home are not nobody's, and neither is a place
        // where the helper may make a Trash on that user's behalf.
        tree.folder(u"system"_s);
        tree.folder(u"home"_s);
        SystemTools tools;
        tools.administratorHelper = QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER);
        tools.pkexec =
            writeFakeTool(tree.path(u"pkexec"_s),
                          u"PKEXEC_UID="_s + QString::number(nobody->pw_uid) + u" exec \"$@\""_s);
        // Two ways to end up with a Trash that is not the user's: system/made/Trash does not exist
        // and would need new folders in system, while system exists and has another owner. The
        // item is the same in both rounds, as the first must leave it in place.
        for (const QString& trash : {tree.path(u"system/made/Trash"_s), tree.path(u"system"_s)}) {
            const AdministratorStage stage{FilePath(tree.path(u"home"_s)),
                                           FilePath(tree.path(u"root"_s)),
                                           RemovalMode::trash,
                                           QDateTime::currentDateTime(),
                                           {trash.toUtf8(), nobody->pw_uid, nobody->pw_gid},
                                           tools};
            const AdministratorStage::Outcome outcome =
                stage.run({{FilePath(item), identityOf(item)}});
            QVERIFY2(outcome.reasons.value(0).startsWith(u"The Trash at "_s),
                     qPrintable(outcome.reasons.value(0)));
            QVERIFY(FileSystem::itemExists(item));
        }
        // Checks the first missing folder, so a chain that was begun and then given up would be
        // noticed too.
        QVERIFY(!FileSystem::itemExists(tree.path(u"system/made"_s)));
        QVERIFY(QDir(tree.path(u"system"_s)).isEmpty());
    }

    // One authorised prompt speaks for the user who asked: whatever Home folder, root or items
    // the request names, another user's files are refused and stay.
    void helperActsOnlyForTheAskingUser_data() {
        // The removed column holds for all items of a row together.
        QTest::addColumn<QString>("home"); // relative to the users' folder
        QTest::addColumn<QString>("root"); // "/" or relative to the users' folder
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("removed");
        // Owned by the other user, like the bundle below, and used in two rows, so that naming a
        // different Home folder is the only thing that changes between them.
        const QString theirCache = u"victim/Library/Caches/com.example.x"_s;
        const QString theirBundle = u"victim/Downloads/Example.app/Contents/Info.plist"_s;
        // The items do lie in the Home folder the request names. Only PKEXEC_UID, which names
        // asker, shows that it is not the Home of the user who asked.
        QTest::newRow("the other user's Home named as the Home folder")
            << u"victim"_s << u"/"_s << QStringList{theirCache, theirBundle} << false;
        QTest::newRow("the asking user's Home, the other user's items")
            << u"asker"_s << u"/"_s << QStringList{theirCache, theirBundle} << false;
        QTest::newRow("a tree of the other user's named as the root")
            << u"victim/tree/home"_s << u"victim/tree"_s
            << QStringList{u"victim/tree/home/Library/Caches/com.example.x"_s} << false;
        // The row that must succeed; without it a helper that refused everything would pass the
        // test.
        QTest::newRow("the asking user's own item")
            << u"asker"_s << u"/"_s << QStringList{u"asker/Library/Caches/com.example.x"_s} << true;
    }
    // Gives every item to the user whose folder it lies in and runs the helper as root on behalf
    // of asker. Root's rights would be enough to delete any of the items, so what stays was kept
    // by the helper's own checks and not by file permissions.
    void helperActsOnlyForTheAskingUser() {
        QFETCH(QString, home);
        QFETCH(QString, root);
        QFETCH(QStringList, items);
        QFETCH(bool, removed);
        if (geteuid() != 0)
            QSKIP("needs root, to make the two users and to run the helper as pkexec does");
        TreeBuilder tree;
        // Qt's flags have one hexadecimal digit each for owner, current user, group and others, so
        // 0x7755 is mode 0755. Both users can then pass through the top folder to their own.
        QVERIFY(QFile::setPermissions(tree.root(), QFile::Permissions(0x7755)));
        const SystemUser asker(u"ornivex-asker"_s, tree.path(u"asker"_s));
        const SystemUser victim(u"ornivex-victim"_s, tree.path(u"victim"_s));
        if (!asker.isReady() || !victim.isReady())
            QSKIP("useradd could not make the test's users");
        QStringList paths;
        for (const QString& item : items) {
            // The first part of the path decides the owner, so a row can mix items of both users.
            const SystemUser& owner = item.startsWith(u"asker/"_s) ? asker : victim;
            const QString file = ownedFile(tree.root(), item, owner);
            // ownedFile makes a file, but the item asked for is the bundle around it:
            // victim/Downloads/Example.app/Contents/Info.plist is cut before /Contents and leaves
            // the path of Example.app.
            paths.append(item.endsWith(u"Info.plist"_s) ? file.left(file.indexOf(u"/Contents"_s))
                                                        : file);
        }
        // Made in every row, though only one names it, so that victim/tree and its home folder
        // exist and belong to victim before the helper looks.
        ownedFile(tree.root(), u"victim/tree/home/.keep"_s, victim);

        // A root of "/" goes in unchanged, so in those rows the helper works below the machine's
        // real root and finds the items by their full paths; any other root becomes a folder of
        // the tree.
        const AdministratorRemovalProtocol::Answer answer =
            askHelper(asker, tree.path(home), root == u"/" ? root : tree.path(root), paths);

        qInfo("%lld of %lld items refused", qlonglong(answer.reasons.size()),
              qlonglong(paths.size()));
        // Each item is checked by itself: with two items of the other user's, both must be refused
        // and both must have a reason.
        for (qsizetype index = 0; index < paths.size(); ++index) {
            QCOMPARE(answer.removed.contains(index), removed);
            QCOMPARE(FileSystem::itemExists(paths[index]), !removed);
            if (!removed)
                QVERIFY(!answer.reasons.value(index).isEmpty());
        }
    }

    // The identity travels with each item: a folder of root's swapped in while the prompt
    // is up is not the item, and stays whatever root could do to it.
    void helperRemovesOnlyTheFileItWasHanded() {
        TreeBuilder tree;
        // The file gives the folder some content to lose; the item handed to the stage is the
        // folder com.example.x around it.
        const QString item = tree.file(vendor + u"/com.example.x/data"_s, "item");
        const QString folder = tree.path(vendor + u"/com.example.x"_s);
        tree.folder(u"home"_s);
        SystemTools tools;
        tools.administratorHelper = QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER);
        // The script renames the folder to com.example.x.away, puts a new one with a file of its
        // own under the old name and then starts the helper. The path is the same and again leads
        // to a folder, so the identity is what tells the two apart.
        tools.pkexec =
            writeFakeTool(tree.path(u"pkexec"_s),
                          u"mv '"_s + folder + u"' '"_s + folder + u".away' && mkdir '"_s + folder +
                              u"' && echo keep > '"_s + folder +
                              u"/keep' || exit 99\nPKEXEC_UID=$(id -u) exec \"$@\""_s);
        const AdministratorStage stage = permanentStage(tree, tools);
        // Here the identity is still that of the first folder, because the script acts only once
        // run has started.
        const AdministratorStage::Outcome outcome =
            stage.run({{FilePath(folder), identityOf(folder)}});
        QVERIFY2(!outcome.error, qPrintable(outcome.error.value_or(QString())));
        QVERIFY(outcome.removed.isEmpty());
        QCOMPARE(outcome.reasons.value(0), u"changed since it was found"_s);
        // Both folders must survive: the new one because it is not the item, the renamed one
        // because it no longer lies at the path asked for. echo ends its text with a line break,
        // hence the \n.
        QCOMPARE(contentsOf(folder + u"/keep"_s), QByteArray("keep\n"));
        QCOMPARE(contentsOf(folder + u".away/data"_s), QByteArray("item"));
        Q_UNUSED(item);
    }

    // pkexec runs whatever is at the helper's path once the prompt is answered: a file anyone
    // but root could replace meanwhile is never run, and the stage says why per item. The
    // installed helper, root's alone, is.
    void onlyAHelperRootAloneCanReplaceRuns_data() {
        // The place chooses how the helper is set up: open puts a copy in a folder with mode 0777,
        // given hands the copy itself to nobody, and installed uses the project's own install
        // rules.
        QTest::addColumn<QString>("place");  // "open", "given", or "installed"
        QTest::addColumn<QString>("reason"); // empty when the helper runs
        QTest::newRow("in a folder everyone may write")
            << u"open"_s << u"writable by other users"_s;
        QTest::newRow("owned by another user") << u"given"_s << u"belongs to another user"_s;
        QTest::newRow("installed in a prefix of root's") << u"installed"_s << QString();
    }
    // Sets up the helper in a fresh folder in one of three ways and asks the stage to delete one
    // item with it. The installed one must do the work; the others must be turned down with the
    // item still there.
    void onlyAHelperRootAloneCanReplaceRuns() {
        QFETCH(QString, place);
        QFETCH(QString, reason);
        const passwd* nobody = getpwnam("nobody");
        if (geteuid() != 0 || !nobody)
            QSKIP("needs root, for a helper only root could replace");
        // Below the build folder, whose every folder is root's alone when root builds; /tmp
        // is writable by everyone, sticky or not.
        QTemporaryDir prefix(QStringLiteral(ORNIVEX_BUILD_DIR "/helper-prefix-XXXXXX"));
        QVERIFY(prefix.isValid());
        // Used by the two cases that copy the helper; the installed case replaces it with the
        // place the install rules choose.
        QString helper = prefix.path() + u"/ornivex-admin-helper"_s;
        if (place == u"installed") {
            // Installs only the helper's component, so the layout, owner and modes under test come
            // from the install rules and not from this test.
            QVERIFY(run(QStringLiteral(ORNIVEX_CMAKE),
                        {u"--install"_s, QStringLiteral(ORNIVEX_BUILD_DIR), u"--prefix"_s,
                         prefix.path(), u"--component"_s, u"admin_helper"_s}));
            helper = prefix.path() + u"/libexec/ornivex/ornivex-admin-helper"_s;
            // polkit finds the action for a program through the exec.path annotation. auth_admin
            // asks for an administrator at each request, where auth_admin_keep would remember the
            // answer for a while.
            const QByteArray policy =
                contentsOf(prefix.path() + u"/share/polkit-1/actions/org.ornivex.remove.policy"_s);
            QVERIFY(policy.contains("<action id=\"org.ornivex.remove\">"));
            QVERIFY(policy.contains("<allow_active>auth_admin</allow_active>"));
            QVERIFY(policy.contains("\"org.freedesktop.policykit.exec.path\">"));
            QCOMPARE(QFileInfo(helper).ownerId(), 0u);
        } else {
            // The copy starts out as root's, in a folder of root's, and each case changes one of
            // the two. Whoever may write to a folder can replace the files in it, so the open case
            // must be refused even though the file still belongs to root.
            QVERIFY(QFile::copy(QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER), helper));
            if (place == u"open")
                QVERIFY(QFile::setPermissions(prefix.path(), QFile::Permissions(0x7777)));
            else
                QCOMPARE(
                    ::chown(QFile::encodeName(helper).constData(), nobody->pw_uid, nobody->pw_gid),
                    0);
        }
        TreeBuilder tree;
        const QString item = tree.file(vendor + u"/com.example.x"_s, "item");
        tree.folder(u"home"_s);
        const QString log = tree.path(u"pkexec.log"_s);
        SystemTools tools;
        tools.administratorHelper = helper;
        // The script writes a line to the log before it starts the helper, which lets the checks
        // below tell whether pkexec was called at all.
        tools.pkexec =
            writeFakeTool(tree.path(u"pkexec"_s),
                          u"echo ran >> '"_s + log + u"'\nPKEXEC_UID=$(id -u) exec \"$@\""_s);
        const AdministratorStage stage = permanentStage(tree, tools);
        const AdministratorStage::Outcome outcome = stage.run({{FilePath(item), identityOf(item)}});
        if (reason.isEmpty()) {
            QVERIFY2(!outcome.error, qPrintable(outcome.error.value_or(QString())));
            QCOMPARE(outcome.removed, QSet<qsizetype>{0});
            QVERIFY(!FileSystem::itemExists(item));
            // What follows applies only to a helper that was turned down.
            return;
        }
        const QString error = outcome.error.value_or(QString());
        // Both parts count: the opening shows that the stage refused the helper, and the reason
        // that it did so for this row's cause and not another.
        QVERIFY2(error.startsWith(u"the administrator helper cannot be trusted: "_s) &&
                     error.contains(reason),
                 qPrintable(error));
        // An empty log means that the stage judged the helper before it called pkexec, so the user
        // is not asked to authorise something that will not run.
        QVERIFY(logLines(log).isEmpty());
        QVERIFY(FileSystem::itemExists(item));
    }

    // A status of -1 stands for a pkexec that is not there. 126 is pkexec's own status for a
    // dismissed dialog, which is why it gets a message apart from other failures such as 1.
    void dismissedPromptCancelsTheBatch_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("dismissed") << 126 << u"administrator authorisation was cancelled"_s;
        QTest::newRow("failed") << 1 << u"administrator removal failed (exit status 1)"_s;
        QTest::newRow("no such tool")
            << -1 << u"no administrator prompt is available: missing is not installed"_s;
    }
    // The script does nothing but exit, so no helper starts. The error is compared as a whole,
    // including the exit status or the name of the tool, and the item must still be there.
    void dismissedPromptCancelsTheBatch() {
        QFETCH(int, status);
        QFETCH(QString, error);
        TreeBuilder tree;
        const QString item = tree.file(vendor + u"/com.example.x"_s, "item");
        SystemTools tools;
        tools.administratorHelper = QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER);
        // The file is not made, and its name, missing, comes back in the expected error.
        tools.pkexec = status < 0 ? tree.path(u"missing"_s)
                                  : writeFakeTool(tree.path(u"pkexec"_s),
                                                  u"exit "_s + QString::number(status));
        // Neither the Home folder nor a Trash is set up, because each row ends before a helper
        // could look at them.
        const AdministratorStage stage{FilePath(tree.path(u"home"_s)),
                                       FilePath(tree.path(u"root"_s)),
                                       RemovalMode::permanent,
                                       QDateTime::currentDateTime(),
                                       {},
                                       tools};
        const AdministratorStage::Outcome outcome = stage.run({{FilePath(item), identityOf(item)}});
        QCOMPARE(outcome.error, error);
        QVERIFY(FileSystem::itemExists(item));
    }
};

QTEST_MAIN(AdministratorHelperTest)
#include "administrator_helper_test.moc"
