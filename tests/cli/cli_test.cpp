#include "support/test_registry.h"
#include "support/tree_builder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORNIVEX_CLI_PATH), arguments);
    process.waitForFinished(60'000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void appsListsWhatTheSidebarWould() {
        TreeBuilder tree;
        tree.bundle("Applications/Writer.app", {{"CFBundleIdentifier", "com.acme.writer"},
                                                {"CFBundleShortVersionString", "2.1"}});
        tree.bundle("Users/u/Applications/Bare.app");
        tree.bundle("Applications/Notes.app", {{"CFBundleIdentifier", "com.apple.Notes"}});

        const Run plain = runCli({"--root", tree.root(), "--home", tree.path("Users/u"), "apps"});
        QCOMPARE(plain.status, 0);
        QCOMPARE(QString::fromUtf8(plain.out), QString("Bare\t\t%1\nWriter\tcom.acme.writer\t%2\n")
                                                   .arg(tree.path("Users/u/Applications/Bare.app"),
                                                        tree.path("Applications/Writer.app")));

        const Run json =
            runCli({"--json", "--root", tree.root(), "--home", tree.path("Users/u"), "apps"});
        const QJsonArray apps = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(apps.size(), 2);
        const QJsonObject bare = apps[0].toObject();
        QCOMPARE(bare.keys(), (QStringList{"allNames", "bundleID", "executableName", "isProtected",
                                           "name", "path", "version"}));
        QVERIFY(bare["bundleID"].isNull());
        QCOMPARE(apps[1].toObject()["version"].toString(), QString("2.1"));
    }

    void demoRootIsTheDefault() {
        TreeBuilder tree;
        tree.bundle("Users/demo/Applications/Demo.app");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ORNIVEX_DEMO_ROOT", tree.root() + "//");
        const Run run = runCli({"apps"}, environment);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.startsWith("Demo\t\t"), run.out.constData());
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList();
        QTest::newRow("unknown command") << QStringList{"frob"};
        QTest::newRow("unknown option") << QStringList{"--frob", "apps"};
        QTest::newRow("missing value") << QStringList{"--root"};
        QTest::newRow("extra argument") << QStringList{"apps", "more"};
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        const Run run = runCli(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.count('\n'), 1);
    }
};

ORNIVEX_TEST(CliTest)
#include "cli_test.moc"
