/*
 * Runs the command line against one prepared Linux demo tree and checks its exit status and
 * printed text. The tree is built once as a member, initTestCase() checks that it came up and
 * keeps the options that point the program at it, and the tests put those options in front of
 * their own arguments. They ask for scans and a check, not for a removal, so they can share the
 * tree and run in any order.
 */
#include "cli_runner.h"
#include "support/linux_demo_desktop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

// The command line on the Linux demo tree: an application is named the way a user of that
// desktop names it, and what is printed is in that desktop's words, not macOS's.
class LinuxDesktopCliTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // When this fails, Qt Test skips the remaining tests, so a tree that could not be built is
        // reported once, with its own reason.
        QVERIFY2(m_desktop.failure().isEmpty(), qPrintable(m_desktop.failure()));
        m_where = m_desktop.cliOptions();
    }

    void namesAnApplicationAsItsDesktopDoes_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("listed"); // the name of the application it names
        QTest::newRow("its name") << u"Pixel Forge"_s << u"Pixel Forge"_s;
        QTest::newRow("its name in lower case") << u"relay"_s << u"Relay"_s;
        QTest::newRow("a desktop file id") << u"acme-writer"_s << u"Acme Writer"_s;
        QTest::newRow("a desktop file name, any case")
            << u"ACME-Writer.desktop"_s << u"Acme Writer"_s;
        QTest::newRow("a Flatpak id") << u"com.brightloom.Relay"_s << u"Relay"_s;
        QTest::newRow("a Flatpak's desktop file")
            << u"org.quarrytone.PixelForge.desktop"_s << u"Pixel Forge"_s;
        QTest::newRow("a snap's name") << u"stardrifter"_s << u"Star Drifter"_s;
        // An empty name marks the row that must fail: it turns the expected status from 0 into 2.
        QTest::newRow("what is no application") << u"gtk-3.0"_s << QString();
    }
    void namesAnApplicationAsItsDesktopDoes() {
        QFETCH(QString, words);
        QFETCH(QString, listed);
        const CliRun run =
            runCli(m_where + QStringList{u"--json"_s, u"scan"_s, u"--no-sizes"_s, words});
        QCOMPARE(run.status, listed.isEmpty() ? 2 : 0);
        // Output without an "app" object falls through to an empty object and then an empty
        // string, so the comparison below also serves the row that names nothing.
        const QJsonObject app = QJsonDocument::fromJson(run.out).object()["app"].toObject();
        QCOMPARE(app["name"].toString(), listed);
    }

    void speaksInTheDesktopsWords() {
        const CliRun run = runCli(m_where + QStringList{u"scan"_s, u"--no-sizes"_s, u"Beacon"_s});
        QCOMPARE(run.status, 0);
        const QString out = QString::fromUtf8(run.out);
        // The line feeds on both sides make the heading a whole line of its own; the same words
        // inside a longer line do not count.
        for (const QString& heading : {u"\nConfiguration\n"_s, u"\nBrowser Integration\n"_s,
                                       u"\nAutostart, Menu Entries & Services\n"_s})
            QVERIFY2(out.contains(heading), qPrintable(out));
        QVERIFY2(out.contains(u"plumleaf-sync.service  (Runs the application's program)"_s),
                 qPrintable(out));
        for (const QString& macWord : {u"Application Support"_s, u"Preferences"_s,
                                       u"bundle identifier"_s, u"inside the app"_s})
            QVERIFY2(!out.contains(macWord), qPrintable(macWord));

        const CliRun bare =
            runCli(m_where + QStringList{u"scan"_s, u"--no-sizes"_s, u"QuickTally"_s});
        // An application without an id gets a placeholder in the id's column, and the Home part of
        // its path is printed as a tilde.
        QVERIFY2(bare.out.startsWith("QuickTally  (no id)  ~/Applications/"), bare.out.constData());
    }

    // The scan never shows what a package owns, and the removal refuses it when named.
    void refusesWhatAPackageOwns() {
        const QString& root = m_desktop.root();
        const CliRun run = runCli(m_where + QStringList{u"check"_s, root + u"/opt/acme-writer"_s,
                                                        root + u"/opt/Beacon"_s});
        // One refused path is enough for status 1, although the other one could be removed.
        QCOMPARE(run.status, 1);
        QCOMPARE(QString::fromUtf8(run.out),
                 u"refused: the package acme-writer owns it; remove that package\t"_s + root +
                     u"/opt/acme-writer\nwould remove\t"_s + root + u"/opt/Beacon\n"_s);
    }

private:
    const LinuxDemoDesktop m_desktop;
    QStringList m_where;
};

QTEST_MAIN(LinuxDesktopCliTest)
#include "linux_desktop_cli_test.moc"
