/*
 * Runs the administrator stage with the built helper program and a shell script in place of
 * pkexec, on files in a built tree. A test points SystemTools at both, then calls run with one
 * path and the identity the item has at that moment. The script may change the tree before it
 * executes the helper, so the helper cannot rely on what the stage saw earlier. Each test compares
 * the outcome, which holds an error for the batch and removals and reasons by item index, with
 * what is left on disk.
 */
#include "fake_tool.h"
#include "platform/file_system.h"
#include "removal/administrator_stage.h"
#include "support/tree_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Lies below the tree's "root" folder, which stands for the system's root. The space in the name
// is why the shell hooks put it in quotes.
const QString vendor = u"root/Library/Application Support/Vendor"_s;

// Reads the identity at the moment of the call, and gives nullopt when the path has no status.
std::optional<FileIdentity> identityOf(const QString& path) {
    const std::optional<ItemStatus> status = FileSystem::statusOf(path);
    return status ? std::optional(status->identity) : std::nullopt;
}

// An unreadable file gives a fixed text and not an empty array, so that a lost file shows as such
// in the failure message.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

// The administrator stage on Linux: the real helper, started by a stand-in for pkexec that
// runs it as the current user after a hook has acted "while the prompt is up".
class AdminHelperTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a change made before the helper starts with the item's expected fate. The
    // reason needs to be only a part of the reported text.
    void helperJudgesAndWalksAgain_data() {
        QTest::addColumn<RemovalMode>("mode");
        QTest::addColumn<QString>("hook"); // shell, with $T the tree
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("reason"); // empty when the item is to be removed
        // Puts a link to elsewhere where the vendor folder was. The item's path then leads to
        // elsewhere/com.example.x, so a helper that followed the link would remove the victim's
        // folder.
        const QString swapFolder = u"mv \"$T/"_s + vendor +
                                   u"\" \"$T/moved\" && ln -s "
                                   "\"$T/elsewhere\" \"$T/"_s +
                                   vendor + u'"';
        const QString item = vendor + u"/com.example.x"_s;
        const QString link =
            u"Blocked by safety rules: path leads elsewhere through a symbolic link"_s;
        // Takes away .local with everything in it, so that .local, share and Trash all have to be
        // made again.
        const QString missingTrash = u"rm -r \"$T/home/.local\""_s;
        QTest::newRow("a folder of the path swapped for a link, trash")
            << RemovalMode::trash << swapFolder << item << link;
        QTest::newRow("a folder of the path swapped for a link, permanent")
            << RemovalMode::permanent << swapFolder << item << link;
        QTest::newRow("the Trash swapped for a link to a system folder")
            << RemovalMode::trash
            << u"rm -r \"$T/home/.local/share/Trash\" && ln -s \"$T/system\" "
               "\"$T/home/.local/share/Trash\""_s
            << item << u"it is reached through a symbolic link"_s;
        // The link occupies files/com.example.x, so the item has to be stored as com.example.x.2
        // and the link left unfollowed.
        QTest::newRow("the Trash's next name taken by a link")
            << RemovalMode::trash
            << u"ln -s \"$T/system\" \"$T/home/.local/share/Trash/files/com.example.x\""_s << item
            << QString();
        QTest::newRow("a missing Trash is made for the user")
            << RemovalMode::trash << missingTrash << item << QString();
        // The hook ":" does nothing in the shell, so the refusal comes from the path alone.
        QTest::newRow("a path the guard refuses")
            << RemovalMode::permanent << u":"_s << u"root/Library/Application Support"_s
            << u"Blocked by safety rules: refusing to remove a standard Library folder"_s;
    }
    // Hands the stage an item that is in order, lets the hook alter the tree and checks what the
    // helper then did. In every row the two keep files and the system folder must come through
    // unchanged, whatever happens to the item.
    void helperJudgesAndWalksAgain() {
        QFETCH(RemovalMode, mode);
        QFETCH(QString, hook);
        QFETCH(QString, item);
        QFETCH(QString, reason);
        TreeBuilder tree;
        tree.file(vendor + u"/com.example.x/data"_s, "item");
        const QString victim = tree.file(u"elsewhere/com.example.x/keep"_s, "keep");
        const QString system = tree.file(u"system/keep"_s, "keep");
        // With files and info in it, system looks like a Trash to anything that follows the link;
        // an item put there would show in the isEmpty checks below.
        tree.folder(u"system/files"_s);
        tree.folder(u"system/info"_s);
        const QString trash = tree.folder(u"home/.local/share/Trash"_s);
        tree.folder(u"home/.local/share/Trash/files"_s);
        tree.folder(u"home/.local/share/Trash/info"_s);
        SystemTools tools;
        tools.adminHelper = QStringLiteral(ORNIVEX_ADMIN_HELPER);
        // If any command of the hook fails, the script stops with status 99, so a broken hook
        // cannot pass for a refusal. exec then replaces the shell with the command line meant for
        // pkexec, with PKEXEC_UID set as pkexec sets it.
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

        // The identity is read while the arguments are built, before the script runs, so it
        // describes the item as it was before the hook.
        const AdministratorStage::Outcome outcome = stage.run({{FilePath(path), identityOf(path)}});

        // A refused item is reported under its index and is no error of the batch, so this holds
        // for every row.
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
            // This row is known by the text of its hook. The Trash made anew must give the group
            // and others no right to read.
            if (hook.startsWith(u"rm -r \"$T/home/.local\""))
                QCOMPARE(QFileInfo(trash).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                         QFile::Permissions());
            const QString files = trash + u"/files/com.example.x"_s;
            // isSymLink looks at the name itself and not at its target, so it is true where the
            // hook placed the link. The item then lies at com.example.x.2, and otherwise at
            // com.example.x.
            const bool nameTaken = QFileInfo(files).isSymLink();
            const QString trashed = nameTaken ? files + u".2"_s : files;
            QCOMPARE(contentsOf(trashed + u"/data"_s), QByteArray("item"));
            QCOMPARE(outcome.trashPaths.value(0), trashed);
        }
    }

    // As root on behalf of another user, the helper makes Trash folders only inside that
    // user's own folders, and never moves an item into a Trash the user does not own.
    void helperMakesNoFolderTheUserCouldNot() {
        // Null when the system has no such user, in which case the test is skipped.
        const passwd* nobody = getpwnam("nobody");
        if (geteuid() != 0 || !nobody)
            QSKIP("needs root, acting on behalf of the unprivileged user");
        TreeBuilder tree;
        const QString item = tree.file(vendor + u"/com.example.x"_s, "item");
        tree.folder(u"system"_s);
        tree.folder(u"home"_s);
        SystemTools tools;
        tools.adminHelper = QStringLiteral(ORNIVEX_ADMIN_HELPER);
        tools.pkexec =
            writeFakeTool(tree.path(u"pkexec"_s),
                          u"PKEXEC_UID="_s + QString::number(nobody->pw_uid) + u" exec \"$@\""_s);
        // The first Trash is missing and would have to be made inside root's system folder; the
        // second exists but is root's. Each must be refused with the item left where it is.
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
        // Not even the first folder on the way to system/made/Trash may be left behind.
        QVERIFY(!FileSystem::itemExists(tree.path(u"system/made"_s)));
        QVERIFY(QDir(tree.path(u"system"_s)).isEmpty());
    }

    // These rows fail before a helper runs. A status of -1 stands for a pkexec that does not
    // exist, and 126 is what pkexec returns when its dialog is dismissed.
    void dismissedPromptCancelsTheBatch_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("dismissed") << 126 << u"administrator authorisation was cancelled"_s;
        QTest::newRow("failed") << 1 << u"administrator removal failed (exit status 1)"_s;
        QTest::newRow("no such tool")
            << -1 << u"no administrator prompt is available: missing is not installed"_s;
    }
    void dismissedPromptCancelsTheBatch() {
        QFETCH(int, status);
        QFETCH(QString, error);
        TreeBuilder tree;
        const QString item = tree.file(vendor + u"/com.example.x"_s, "item");
        SystemTools tools;
        tools.adminHelper = QStringLiteral(ORNIVEX_ADMIN_HELPER);
        // The last part of this path, missing, is the tool name that the expected error repeats.
        tools.pkexec = status < 0 ? tree.path(u"missing"_s)
                                  : writeFakeTool(tree.path(u"pkexec"_s),
                                                  u"exit "_s + QString::number(status));
        // The Trash owner can stay empty, since the mode is permanent and no row gets as far as
        // the helper.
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

QTEST_MAIN(AdminHelperTest)
#include "admin_helper_test.moc"
