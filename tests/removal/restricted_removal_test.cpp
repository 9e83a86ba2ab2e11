/*
 * Runs removals in a child process against a throwaway tree and compares the report it sends back
 * with what is left on disk. Each test builds the tree, takes away the rights that matter, writes
 * a shell script named pkexec into a tools folder and passes that folder to the child, so no real
 * administrator prompt is involved. The modes are tightened last, after the files exist and have
 * changed owner, and are restored right after the child returns, because a failing check or a skip
 * leaves the test function at once. Two of the tests skip when the child exits with 3.
 */
#include "child_removal.h"
#include "fake_tool.h"
#include "platform/file_system.h"
#include "removal/administrator_script.h"
#include "removal/remover.h"
#include "support/immutable_file.h"
#include "support/tree_builder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A failure here aborts the whole test program instead of failing one row: with the wrong mode in
// place, a removal could succeed or fail for reasons the row does not describe.
void chmodOrFail(const QString& path, mode_t mode) {
    if (::chmod(QFile::encodeName(path).constData(), mode) != 0)
        qFatal("cannot chmod %s", qPrintable(path));
}

// Hands a folder and what is in it to the unprivileged user, when the test runs as root.
void giveToNobody(const QString& path) {
    // The entry points to storage owned by the C library; it must not be freed, and a later lookup
    // may overwrite it. The chown below changes this one path and does not descend, so callers
    // list a folder and the files in it separately.
    const passwd* nobody = getpwnam("nobody");
    // Without root the owner cannot be changed, so the items keep the current user as their owner
    // and the test goes on.
    if (geteuid() != 0 || !nobody)
        return;
    if (::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
        qFatal("cannot chown %s", qPrintable(path));
}

// Builds the options that the tests share. Callers append the paths to remove after the result
// and, where wanted, put --as-nobody in front of it.
QStringList childArguments(const QString& home, const QString& root, const QString& mode,
                           bool administrator, const QString& tools) {
    QStringList arguments{u"--home"_s, home, u"--root"_s,  root,
                          u"--mode"_s, mode, u"--tools"_s, tools};
    // A bare switch without a value: leaving it out is what forbids the administrator stage.
    if (administrator)
        arguments.append(u"--administrator"_s);
    return arguments;
}

// Whether the removal did with the item at `path` what its preview promised.
bool keptItsWord(const QString& preview, const RemovalReport& report, const QString& path) {
    const bool removed = report.removed().contains(FilePath(path));
    // Stays empty when the report lists no failure for the path, which then matches none of the
    // failure texts compared below.
    QString reason;
    for (const RemovalReport::Failure& failure : report.failed()) {
        if (failure.url.path() == path)
            reason = failure.reason;
    }
    // Each preview text has its own test of the outcome. A text that matches none of them, such as
    // the empty one of an item the child did not preview, ends in false.
    if (preview == u"would remove")
        return removed;
    // The administrator stage may have removed the item or not. If not, the reason must show that
    // the stage was considered, as the text joined on by "; " does in "Permission denied;
    // administrator authorisation was cancelled".
    if (preview == u"would need administrator rights")
        return removed || reason.contains(u"; "_s);
    // "refused: " is 9 characters long, so mid(9) leaves the bare cause. The report may give that
    // cause alone or behind its own prefix.
    if (preview.startsWith(u"refused: "))
        return !removed && (reason == u"Blocked by safety rules: "_s + preview.mid(9) ||
                            reason == preview.mid(9));
    // "would fail: " is 12 characters long; what follows must equal the reported reason exactly,
    // so an added administrator note would break the promise.
    return preview.startsWith(u"would fail: ") && !removed && reason == preview.mid(12);
}

} // namespace

// Removals the kernel refuses. Root may remove anything, so these run in a child process:
// one that drops to the unprivileged user, or one whose Trash location cannot be used.
class RestrictedRemovalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemsTheUserMayNotRemove_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("administrator");
        // Otherwise the exit status of the fake pkexec. Rows without an administrator stage use 0,
        // so a tool is installed there and the test can show that it was left alone.
        QTest::addColumn<int>("toolStatus"); // -1: there is no administrator tool
        QTest::addColumn<QString>(
            "answer"); // what the helper says, by the index of the item in its batch
        QTest::addColumn<QString>("reason");
        // Each item keeps its own cause and adds why the administrator stage did not help.
        const QString denied = qt_error_string(EACCES);
        const QString cancelled = denied + u"; administrator authorisation was cancelled"_s;
        QTest::newRow("deleting, no administrator stage")
            << u"permanent"_s << false << 0 << QString() << denied;
        QTest::newRow("trashing, no administrator stage")
            << u"trash"_s << false << 0 << QString() << denied;
        // 126 is the status with which pkexec reports that the authorisation dialog was dismissed.
        QTest::newRow("prompt dismissed")
            << u"permanent"_s << true << 126 << QString() << cancelled;
        QTest::newRow("prompt dismissed, trashing")
            << u"trash"_s << true << 126 << QString() << cancelled;
        // For a status that is neither success nor a dismissal, the tool's own output is quoted in
        // the reason.
        QTest::newRow("administrator stage failed")
            << u"permanent"_s << true << 1 << u"Not authorized"_s
            << denied + u"; administrator removal failed: Not authorized"_s;
        QTest::newRow("administrator tool missing")
            << u"permanent"_s << true << -1 << QString()
            << denied + u"; no administrator prompt is available: pkexec is not installed"_s;
        // The index is 0 although the locked file is the second path on the command line: the free
        // one went without help, so the batch handed to the helper starts with the locked one.
        QTest::newRow("the helper refused the item")
            << u"permanent"_s << true << 0 << u"failed\t0\tchanged since it was found"_s
            << denied +
                   u"; the administrator helper could not remove it: changed since it was found"_s;
        // Exit status 0 and no complaint are not taken as proof of removal; an item that is still
        // there has to be reported as failed.
        QTest::newRow("batch reported success but left the item")
            << u"permanent"_s << true << 0 << QString()
            << denied + u"; the administrator stage did not remove it"_s;
    }
    // Asks for two files at once, one the child may remove and one in a folder it may not write
    // to, and expects the first to go whatever happens to the second.
    void itemsTheUserMayNotRemove() {
        QFETCH(QString, mode);
        QFETCH(bool, administrator);
        QFETCH(int, toolStatus);
        QFETCH(QString, answer);
        QFETCH(QString, reason);
        TreeBuilder tree;
        // The unprivileged child has to pass through the root of the tree to reach anything below
        // it.
        chmodOrFail(tree.root(), 0755);
        const QString home = tree.folder(u"home"_s);
        const QString root = tree.folder(u"root"_s);
        const QString free = tree.file(u"root/Library/Caches/com.example.free"_s);
        const QString locked = tree.file(u"root/Library/Preferences/com.example.locked.plist"_s);
        const QString log = tree.path(u"log/pkexec.log"_s);
        // The fake tool runs with the child's rights and creates its log here, so the folder must
        // be writable for whichever user that is.
        chmodOrFail(tree.folder(u"log"_s), 0777);
        const QString tools = tree.folder(u"tools"_s);
        // With -1 the tools folder stays empty. Otherwise the script writes its arguments to the
        // log, one to a line, then prints the answer and exits with the status. The answer serves
        // as a printf format, so a percent sign in it would be interpreted.
        if (toolStatus >= 0)
            writeFakeTool(tools + u"/pkexec"_s, u"printf '%s\\n' \"$@\" > '"_s + log +
                                                    u"'; printf \""_s + answer + u"\\n\"; exit "_s +
                                                    QString::number(toolStatus));
        // Removing a file takes write permission on its folder, so Caches changes owner along with
        // the file inside it. Preferences is left out on purpose.
        for (const QString& owned : {home, tree.path(u"root/Library/Caches"_s), free})
            giveToNobody(owned);
        // Not writable for the child, whichever user it runs as.
        const QString preferences = tree.path(u"root/Library/Preferences"_s);
        chmodOrFail(preferences, 0555);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables point into the tree, so the child does not inherit the session's own Home
        // and data folder.
        environment.insert(u"HOME"_s, home);
        environment.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);

        const ChildRemoval run = removeInChild(
            QStringList{u"--as-nobody"_s} + childArguments(home, root, mode, administrator, tools) +
                QStringList{free, locked},
            environment);
        chmodOrFail(preferences, 0755);
        if (run.exitCode == 3)
            QSKIP("cannot switch to an unprivileged user, so nothing would refuse a removal");
        QCOMPARE(run.exitCode, 0);

        // The refusal of one item must not hold back the other, nor may the free file show up
        // among the failures.
        QCOMPARE(run.report.removed(), QList<FilePath>{FilePath(free)});
        QCOMPARE(run.report.failed().size(), 1);
        QCOMPARE(run.report.failed()[0].url, FilePath(locked));
        // GIO words its own message around the system's.
        QVERIFY2(mode == u"trash" ? run.report.failed()[0].reason.contains(reason)
                                  : run.report.failed()[0].reason == reason,
                 qPrintable(run.report.failed()[0].reason));
        // Counts the one file that went; the one left behind adds nothing.
        QCOMPARE(run.report.freedBytes, 1000);
        QVERIFY(!FileSystem::itemExists(free));
        QVERIFY(FileSystem::itemExists(locked));

        const QStringList toolArguments = logLines(log);
        // In these rows nothing may have started the tool, so there must be no logged arguments,
        // and the checks on the command line below do not apply.
        if (!administrator || toolStatus < 0) {
            QVERIFY(toolArguments.isEmpty());
            return;
        }
        // The helper, never a shell: it judges and removes on its own, only the file whose
        // identity it is handed.
        const FileIdentity identity = FileSystem::statusOf(locked)->identity;
        // The empty literals on either side join with the macro's string and give it the u prefix
        // and the _s suffix. value(0) yields an empty string when nothing was logged, so that case
        // fails the comparison instead of reading out of bounds.
        QCOMPARE(toolArguments.value(0), u"" ORNIVEX_ADMINISTRATOR_HELPER ""_s);
        QCOMPARE(toolArguments.mid(1, 2), (QStringList{u"--mode"_s, mode}));
        // The arguments between the mode and these last three are left unchecked. The identity is
        // four numbers joined by colons, for example 5:120:30:17, and stands directly before the
        // path it belongs to.
        QCOMPARE(
            toolArguments.mid(toolArguments.size() - 3),
            (QStringList{u"--"_s,
                         u"%1:%2:%3:%4"_s.arg(identity.device)
                             .arg(identity.inode)
                             .arg(identity.mount)
                             .arg(identity.birth),
                         locked}));
    }

    // The preview runs the removal's own vetting: for every item, links, unreadable folders,
    // items only an administrator may remove, locked files and refusals alike, the removal then
    // does what the preview said, with or without the administrator stage.
    void previewAgreesWithTheRemoval_data() {
        // Two modes with and without the administrator stage give four rows.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("administrator");
        for (const QString& mode : {u"trash"_s, u"permanent"_s}) {
            QTest::addRow("%s, administrator stage", qPrintable(mode)) << mode << true;
            QTest::addRow("%s, as the user alone", qPrintable(mode)) << mode << false;
        }
    }
    void previewAgreesWithTheRemoval() {
        QFETCH(QString, mode);
        QFETCH(bool, administrator);
        TreeBuilder tree;
        chmodOrFail(tree.root(), 0755);
        const QString home = tree.folder(u"home"_s);
        const QString root = tree.folder(u"root"_s);
        const QString plain = tree.file(u"root/Library/Caches/com.example.plain"_s);
        const QString immutable = tree.file(u"root/Library/Caches/com.example.locked"_s);
        // path() is used here where the others use file(), so nothing exists under this name and
        // the preview has to say so.
        const QString missing = tree.path(u"root/Library/Caches/com.example.never"_s);
        tree.file(u"elsewhere/com.example.x"_s, "keep");
        // By its spelling the item lies in Logs, yet Logs is a link to a folder outside the
        // managed locations. Following it would remove the file in "elsewhere".
        tree.link(u"home/Library/Logs"_s, tree.path(u"elsewhere"_s));
        const QString linked = tree.path(u"home/Library/Logs/com.example.x"_s);
        const QString outside = tree.file(u"home/Documents/notes.txt"_s);
        const QString unreadable = tree.file(u"root/Library/Application Support/Hidden/x"_s);
        const QString adminOnly = tree.file(u"root/Library/Preferences/com.example.plist"_s);
        for (const QString& owned : {home, tree.path(u"root/Library/Caches"_s), plain, immutable})
            giveToNobody(owned);
        const QString hidden = tree.path(u"root/Library/Application Support/Hidden"_s);
        const QString preferences = tree.path(u"root/Library/Preferences"_s);
        // With no permission bits the child cannot look up the file inside, so even finding out
        // what the item is fails for it.
        chmodOrFail(hidden, 0);
        chmodOrFail(preferences, 0555);
        // Comes after the change of owner above, because an immutable file would refuse that too.
        const ImmutableFile locked(immutable);
        const QString tools = tree.folder(u"tools"_s);
        writeFakeTool(tools + u"/pkexec"_s, u"exit 126"_s); // the prompt dismissed
        const QStringList items{plain, immutable, missing, linked, outside, unreadable, adminOnly};

        const ChildRemoval run =
            removeInChild(QStringList{u"--as-nobody"_s} +
                          childArguments(home, root, mode, administrator, tools) + items);
        chmodOrFail(hidden, 0755);
        chmodOrFail(preferences, 0755);
        if (run.exitCode == 3)
            QSKIP("cannot switch to an unprivileged user, so nothing would need rights");
        QCOMPARE(run.exitCode, 0);

        // The same obstacle reads differently by row: with the administrator stage it can be
        // overcome, without it the system's own error is final.
        const QString needsRights = administrator ? u"would need administrator rights"_s
                                                  : u"would fail: "_s + qt_error_string(EACCES);
        QHash<QString, QString> expected{
            {plain, u"would remove"_s},
            {missing, u"would fail: not found"_s},
            {linked, u"refused: path leads elsewhere through a symbolic link"_s},
            {outside, u"refused: outside the locations Ornivex manages"_s},
            {unreadable, needsRights},
            {adminOnly, needsRights}};
        // Setting the flag may not have worked, and then this item gets no fixed expectation,
        // though the loop over all items below still covers it. The flag gives EPERM, whereas a
        // folder without write permission gives EACCES.
        if (locked.isImmutable())
            expected.insert(immutable, administrator ? needsRights
                                                     : u"would fail: "_s + qt_error_string(EPERM));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(run.previews.value(it.key()), it.value());
        // Goes through the whole list rather than the expected table. With the stage allowed, the
        // fake tool's 126 leaves the items that need rights in place, and their reasons must then
        // carry the added note.
        for (const QString& item : items) {
            QVERIFY2(keptItsWord(run.previews.value(item), run.report, item),
                     qPrintable(item + u": "_s + run.previews.value(item)));
        }
        QVERIFY(FileSystem::itemExists(tree.path(u"elsewhere/com.example.x"_s)));
    }

    // Where the Trash cannot be set up the item must stay where it is and the failure say
    // why; nothing may land in a "files" folder of the current directory instead, and no
    // administrator could mend it, so no prompt is shown.
    void unusableTrash_data() {
        QTest::addColumn<bool>("administrator");
        QTest::newRow("as the user") << false;
        QTest::newRow("administrator stage allowed") << true;
    }
    // Runs as the current user, without --as-nobody: the obstacle is a regular file where a folder
    // is needed, which no permission changes.
    void unusableTrash() {
        QFETCH(bool, administrator);
        TreeBuilder tree;
        const QString home = tree.folder(u"home"_s);
        const QString root = tree.folder(u"root"_s);
        const QString workingDirectory = tree.folder(u"cwd"_s);
        const QString cache = tree.file(u"root/Library/Caches/com.example.x"_s);
        const QString tools = tree.folder(u"tools"_s);
        const QString log = tree.path(u"pkexec.log"_s);
        // This tool would really run the command it is given, so a wrongly shown prompt would
        // leave a line in the log and could even remove the item.
        writeFakeTool(tools + u"/pkexec"_s, u"echo ran > '"_s + log + u"'; exec \"$@\""_s);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, home);
        // The tree's Trash lies below its Home; a file on that way makes it unusable.
        tree.file(u"home/.local"_s);

        const ChildRemoval run = removeInChild(
            childArguments(home, root, u"trash"_s, administrator, tools) + QStringList{cache},
            environment, workingDirectory);
        QCOMPARE(run.exitCode, 0);
        // The child was started in this folder, so a Trash path that had become relative would
        // leave something here.
        QVERIFY(QDir(workingDirectory).isEmpty());
        QVERIFY(run.report.removed().isEmpty());
        QCOMPARE(run.report.failed().size(), 1);
        // ENOTDIR is what the system returns for a path that continues below a regular file, here
        // home/.local.
        QVERIFY2(run.report.failed()[0].reason.contains(qt_error_string(ENOTDIR)),
                 qPrintable(run.report.failed()[0].reason));
        QVERIFY(FileSystem::itemExists(cache));
        QVERIFY(logLines(log).isEmpty());
    }
};

QTEST_MAIN(RestrictedRemovalTest)
#include "restricted_removal_test.moc"
