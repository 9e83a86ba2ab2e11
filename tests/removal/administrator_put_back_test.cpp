/*
 * Runs the helper executable as a child process against a small tree built for each row, then
 * checks both its answer and the files left on disk. The rows set who owns the trashed item, which
 * Trash it lies in, where it came from and the refusal expected. The test body builds the tree as
 * root, hands parts of it to `nobody`, reads the item's identity and only then starts the helper,
 * so ownership and identity are settled before it looks.
 */
#include "platform/file_system.h"
#include "removal/administrator_put_back_protocol.h"
#include "removal/identity_text.h"
#include "support/tree_builder.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString daemons = u"root/Library/LaunchDaemons"_s;

// `lchown` changes a link itself and not its target. A failure aborts the whole run, because a row
// with the wrong owner would test a different case.
void chownOrFail(const QString& path, uid_t user, gid_t group) {
    if (::lchown(QFile::encodeName(path).constData(), user, group) != 0)
        qFatal("cannot chown %s", qPrintable(path));
}

} // namespace

// The administrator helper's put-back mode, run as root on behalf of the unprivileged user as
// pkexec would run it: it moves back only what that user could not have placed in their own
// Trash, only to places the safety guard accepts, and makes no folder.
class AdministratorPutBackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A skip here skips every test in the class. The test body dereferences the result of
    // `getpwnam("nobody")` unchecked and relies on this check.
    void initTestCase() {
        if (geteuid() != 0 || !getpwnam("nobody"))
            QSKIP("needs root, acting on behalf of the unprivileged user");
    }

    void helperPutsBackOnlyWhatTheUserCouldNot_data() {
        QTest::addColumn<bool>("ownedByUser");
        QTest::addColumn<QString>("trash"); // relative
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("reason"); // empty: put back
        const QString userTrash = u"home/.local/share/Trash"_s;
        // The item keeps its owner, root, since the tree is built by a root process. This is the
        // one row that expects success.
        QTest::newRow("an item the administrator stage moved")
            << false << userTrash << daemons + u"/com.example.d.plist"_s << QString();
        // Differs from the row above only in the item's owner, so ownership alone must cause the
        // refusal.
        QTest::newRow("an item of the user's own")
            << true << userTrash << daemons + u"/com.example.d.plist"_s
            << u"the item in the Trash is not the one moved there"_s;
        QTest::newRow("a folder on the way that is missing")
            << false << userTrash << u"root/Library/Application Support/Gone/com.example.d"_s
            << u"the folder it was in no longer exists"_s;
        // `root/Library` exists here, as the parent of the daemons folder, so a missing folder
        // cannot be what stops this one.
        QTest::newRow("a place the guard refuses")
            << false << userTrash << u"root/Library/Application Support"_s
            << u"Blocked by safety rules: refusing to remove a standard Library folder"_s;
        // `home/shared` stays with root, because only the Home folder and the usual Trash are
        // handed to the user.
        QTest::newRow("a Trash of someone else's in the Home")
            << false << u"home/shared/Trash"_s << daemons + u"/com.example.d.plist"_s
            << u"The Trash at %1/home/shared/Trash cannot be used: it belongs to another user"_s;
        QTest::newRow("a Trash outside the Home")
            << false << u"system/Trash"_s << daemons + u"/com.example.d.plist"_s
            << u"The Trash at %1/system/Trash cannot be used: it is not inside the Home folder "
               "%1/home"_s;
    }
    void helperPutsBackOnlyWhatTheUserCouldNot() {
        QFETCH(bool, ownedByUser);
        QFETCH(QString, trash);
        QFETCH(QString, original);
        QFETCH(QString, reason);
        const passwd* nobody = getpwnam("nobody");
        TreeBuilder tree;
        tree.folder(daemons);
        tree.folder(u"home"_s);
        const QString entry = tree.file(trash + u"/files/com.example.d.plist"_s, "daemon");
        tree.file(trash + u"/info/com.example.d.plist.trashinfo"_s, "[Trash Info]\n");
        if (ownedByUser)
            chownOrFail(entry, nobody->pw_uid, nobody->pw_gid);
        chownOrFail(tree.path(u"home"_s), nobody->pw_uid, nobody->pw_gid);
        // Only the folders change hands. The item and its `.trashinfo` file stay with root unless
        // the row says otherwise.
        if (trash == u"home/.local/share/Trash") {
            for (const QString& folder : {u"home/.local"_s, u"home/.local/share"_s, trash,
                                          trash + u"/files"_s, trash + u"/info"_s})
                chownOrFail(tree.path(folder), nobody->pw_uid, nobody->pw_gid);
        }
        // The identity is read after the change of owner, so it describes the item as the helper
        // will find it.
        const AdministratorPutBackProtocol::Request request{
            tree.path(u"home"_s),
            tree.path(u"root"_s),
            {{entry, tree.path(original), FileSystem::statusOf(entry)->identity}}};
        QProcess helper;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // pkexec sets this variable to the user who called it. The helper is started directly
        // here, so the test sets it.
        environment.insert(u"PKEXEC_UID"_s, QString::number(nobody->pw_uid));
        helper.setProcessEnvironment(environment);
        helper.start(QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER),
                     AdministratorPutBackProtocol::arguments(request));
        QVERIFY(helper.waitForFinished());
        // Holds for refusals too: they are told in the answer, not by the exit code.
        QCOMPARE(helper.exitCode(), 0);
        const AdministratorPutBackProtocol::Answer answer =
            AdministratorPutBackProtocol::parseAnswer(
                QString::fromUtf8(helper.readAllStandardOutput()), 1);

        // The item must be back under root's ownership, with both its Trash entry and its
        // `.trashinfo` gone.
        if (reason.isEmpty()) {
            QVERIFY(answer.restored.contains(0));
            QCOMPARE(FileSystem::statusOf(tree.path(original))->owner, uid_t(0));
            QVERIFY(!QFile::exists(entry));
            QVERIFY(!QFile::exists(tree.path(trash + u"/info/com.example.d.plist.trashinfo"_s)));
            return;
        }
        // `replace` fills in every `%1`, two of them for the Trash outside the Home, and leaves
        // texts without one alone.
        QCOMPARE(answer.reasons.value(0), QString(reason).replace(u"%1"_s, tree.root()));
        QVERIFY(QFile::exists(entry));
        QVERIFY(!FileSystem::itemExists(tree.path(original)) || original.endsWith(u"Support"_s));
        QVERIFY(!FileSystem::itemExists(tree.path(u"root/Library/Application Support/Gone"_s)));
    }
};

QTEST_MAIN(AdministratorPutBackTest)
#include "administrator_put_back_test.moc"
