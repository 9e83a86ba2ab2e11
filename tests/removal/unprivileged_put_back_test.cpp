#include "child_removal.h"
#include "platform/file_system.h"
#include "support/tree_builder.h"
#include "support/tree_listing.h"
#include "system_user.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString userName = u"ornivex-putback"_s;
const QString systemDaemon = u"root/Library/LaunchDaemons/com.example.d.plist"_s;
const QString cache = u"home/Library/Caches/com.example.app"_s;
const QString rulePath = u"/etc/polkit-1/rules.d/10-ornivex-put-back-test.rules"_s;

// polkit grants the test user, and no one else, the helper of this build and no other program,
// without an agent to ask: what an administrator typing the password at the prompt would do.
QByteArray ruleFor(const QString& user, const QString& helper) {
    return QStringLiteral(
               "polkit.addRule(function(action, subject) {\n"
               "    if (action.id == \"org.freedesktop.policykit.exec\" &&\n"
               "        subject.user == \"%1\" && action.lookup(\"program\") == \"%2\")\n"
               "        return polkit.Result.YES;\n"
               "});\n")
        .arg(user, helper)
        .toUtf8();
}

class InstalledRule {
public:
    explicit InstalledRule(const QByteArray& rule) {
        QFile file(rulePath);
        m_written = file.open(QIODevice::WriteOnly) && file.write(rule) == rule.size();
        file.close();
        // polkitd reads its rules again when the folder changes; give it the moment it takes.
        QTest::qWait(1500);
    }
    InstalledRule(const InstalledRule&) = delete;
    InstalledRule& operator=(const InstalledRule&) = delete;
    ~InstalledRule() { QFile::remove(rulePath); }

    bool isWritten() const { return m_written; }

private:
    bool m_written = false;
};

void giveAway(const QString& path, const SystemUser& user) {
    if (::lchown(QFile::encodeName(path).constData(), user.user(), user.group()) != 0)
        qFatal("cannot give %s away", qPrintable(path));
}

} // namespace

// The whole way an unprivileged user takes: the removal moves a system item to the user's
// Trash through the real pkexec, polkit and helper, and the put back brings it home through
// the helper's put-back mode, owned by root as before, with the user's own item beside it.
class UnprivilegedPutBackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (geteuid() != 0)
            QSKIP("needs root, to make a second user and start polkit");
        if (!QFile::exists(u"/usr/bin/pkexec"_s) || !QFile::exists(u"/usr/lib/polkit-1/polkitd"_s))
            QSKIP("pkexec and polkitd are not installed");
        QProcess services;
        services.start(QStringLiteral(ORNIVEX_TEST_SUPPORT "/system-services"),
                       {u"org.freedesktop.PolicyKit1"_s});
        QVERIFY(services.waitForFinished(120'000));
        if (services.exitCode() == 77)
            QSKIP("no system bus with polkit can run here");
        QVERIFY2(services.exitCode() == 0, services.readAllStandardError().constData());
    }

    void systemItemsComeBackThroughTheHelper_data() {
        QTest::addColumn<bool>("authorised");
        QTest::addColumn<bool>("replaceableHelper"); // for the put back alone
        QTest::newRow("authorised") << true << false;
        QTest::newRow("not authorised") << false << false;
        QTest::newRow("a put-back helper others could replace") << true << true;
    }
    void systemItemsComeBackThroughTheHelper() {
        QFETCH(bool, authorised);
        QFETCH(bool, replaceableHelper);
        TreeBuilder tree;
        QVERIFY(QFile::setPermissions(tree.root(), QFile::Permissions(0x7755)));
        const SystemUser user(userName, tree.path(u"home"_s));
        QVERIFY(user.isReady());
        tree.file(systemDaemon, "<plist>daemon</plist>");
        tree.file(cache + u"/data"_s, "cached");
        for (const QString& mine :
             {u"home/Library"_s, u"home/Library/Caches"_s, cache, cache + u"/data"_s})
            giveAway(tree.path(mine), user);
        // What pkexec must never be handed: a program in a folder anyone may write, which
        // would leave a mark if it ran at all.
        const QString ran = tree.path(u"open/ran"_s);
        const QString replaceable = tree.file(u"open/helper"_s, "#!/bin/sh\ntouch " + ran.toUtf8());
        QVERIFY(QFile::setPermissions(replaceable, QFile::Permissions(0x7755)));
        QVERIFY(QFile::setPermissions(tree.path(u"open"_s), QFile::Permissions(0x7777)));
        const QStringList before = treeListing(tree.root(), {u"home/.local"_s});
        const InstalledRule rule(
            authorised ? ruleFor(userName, QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER)) : "");
        QVERIFY(rule.isWritten() || !authorised);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"XDG_DATA_HOME"_s);
        environment.remove(u"XDG_STATE_HOME"_s);
        QStringList arguments{u"--as-user"_s, userName, u"--administrator"_s, u"--put-back"_s};
        if (replaceableHelper)
            arguments << u"--put-back-helper"_s << replaceable;
        arguments << u"--home"_s << tree.path(u"home"_s) << u"--root"_s << tree.path(u"root"_s)
                  << u"--mode"_s << u"trash"_s << tree.path(systemDaemon) << tree.path(cache);
        const ChildRemoval run = removeInChild(arguments, environment, tree.root());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!QFile::exists(ran));
        if (replaceableHelper) {
            QCOMPARE(run.restored, QStringList{tree.path(cache)});
            const QString reason = run.unrestored.value(tree.path(systemDaemon));
            QVERIFY2(reason.contains(u"the administrator helper cannot be trusted: "_s) &&
                         reason.contains(u"writable by other users"_s),
                     qPrintable(reason));
            QVERIFY(!FileSystem::itemExists(tree.path(systemDaemon)));
            return;
        }
        QVERIFY2(run.unrestored.isEmpty(), qPrintable(run.unrestored.values().join(u'\n')));
        if (!authorised) {
            QCOMPARE(run.restored, QStringList{tree.path(cache)});
            QCOMPARE(run.report.failed().size(), 1);
            QVERIFY2(run.report.failed()[0].reason.contains(u"administrator"_s),
                     qPrintable(run.report.failed()[0].reason));
            QCOMPARE(treeListing(tree.root(), {u"home/.local"_s}), before);
            return;
        }
        QCOMPARE(run.report.removed().size(), 2);
        QCOMPARE(QSet<QString>(run.restored.begin(), run.restored.end()),
                 (QSet<QString>{tree.path(systemDaemon), tree.path(cache)}));
        // Owners, modes, contents: everything as it was, the daemon root's again.
        QCOMPARE(treeListing(tree.root(), {u"home/.local"_s}), before);
        QCOMPARE(FileSystem::statusOf(tree.path(systemDaemon))->owner, uid_t(0));
        const QString trash = tree.path(u"home/.local/share/Trash"_s);
        QCOMPARE(QDir(trash + u"/files"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(QDir(trash + u"/info"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_MAIN(UnprivilegedPutBackTest)
#include "unprivileged_put_back_test.moc"
