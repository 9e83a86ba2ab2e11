/*
 * Removes an application from a small made-up tree with the command line, then checks what history
 * and restore say and what they put back. The usual path is to uninstall, read or use the recorded
 * removal, restore it, and compare the tree's listing with one taken earlier. A test builds its
 * own WriterTree, whose Trash and journal lie inside the tree, so one test's removals do not show
 * up in another's history. Exit statuses are part of what is checked: 0 for done or nothing to do,
 * 1 for a failed item, 2 for a request that cannot be carried out and 3 for a declined question.
 */
#include "cli_runner.h"
#include "support/tree_builder.h"
#include "support/tree_listing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// These paths are relative to the tree's root; tree.path() makes them absolute for comparing with
// output.
const QString bundle = u"Applications/Writer.app"_s;
const QString cache = u"Users/u/Library/Caches/com.acme.writer"_s;
// Left out of listings because removing and restoring both write here; with it, a tree put back in
// full would still differ from the one before the uninstall.
const QString journalAndTrash = u"Users/u/.local"_s;

// Writer and a cache of its own in a tree whose Trash and journal are inside its Home.
struct WriterTree {
    // The cache holds a plain file, a script with its own mode and a relative link, so a restore
    // has more than file contents to bring back.
    WriterTree() {
        tree.bundle(bundle, {{"CFBundleIdentifier", "com.acme.writer"}});
        tree.fileOfSize(cache + u"/data"_s, 3000);
        ::chmod(QFile::encodeName(tree.file(cache + u"/run"_s, "#!/bin/sh\n")).constData(), 0750);
        tree.link(cache + u"/current"_s, u"data"_s);
        environment.remove(u"ORNIVEX_DEMO_ROOT"_s);
        // Without these two variables the data and state folders default to .local/share and
        // .local/state under Home, the part journalAndTrash excludes. A value inherited from the
        // caller's session could lead out of the tree.
        environment.remove(u"XDG_DATA_HOME"_s);
        environment.remove(u"XDG_STATE_HOME"_s);
    }

    CliRun run(const QStringList& arguments) const {
        return runCli(QStringList{"--root", tree.root(), "--home", tree.path("Users/u")} +
                          arguments,
                      environment);
    }
    QStringList listing() const { return treeListing(tree.root(), {journalAndTrash}); }
    // Skipping empty parts drops the piece after the final line feed, so last() is the last line
    // printed.
    QStringList lines(const CliRun& run) const {
        return QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    }

    TreeBuilder tree;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

} // namespace

class RestoreCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anEmptyHistorySaysSoBesideItsLines() {
        const WriterTree setup;
        const CliRun history = setup.run({"history"});
        QCOMPARE(history.status, 0);
        // The notice goes to standard error, so a script reading standard output gets no line that
        // could pass for a removal. With --json the output is still a valid, empty array.
        QCOMPARE(history.out, QByteArray());
        QCOMPARE(history.err, QByteArray("No removal has been recorded yet.\n"));
        QCOMPARE(setup.run({"--json", "history"}).out.trimmed(), QByteArray("[\n]"));
    }

    void anUninstallIsPutBackAsItWas() {
        WriterTree setup;
        const QStringList before = setup.listing();
        const CliRun uninstall = setup.run({"uninstall", "--yes", "--no-admin", "Writer"});
        QCOMPARE(uninstall.status, 0);
        // Recorded and flushed without a complaint.
        QCOMPARE(uninstall.err, QByteArray());
        // Writer is the tree's one application, so after its removal the list is empty.
        QVERIFY(setup.run({"apps"}).out.isEmpty());

        const QJsonArray history =
            QJsonDocument::fromJson(setup.run({"--json", "history"}).out).array();
        QCOMPARE(history.size(), 1);
        const QJsonObject entry = history[0].toObject();
        QCOMPARE(entry["applications"].toArray(), QJsonArray{u"Writer"_s});
        // A folder counts as one item whatever it holds: the bundle and the cache folder make 2,
        // although the cache has three entries inside.
        QCOMPARE(entry["removed"].toInt(), 2);
        QCOMPARE(entry["inTrash"].toInt(), 2);

        const CliRun restore = setup.run({"restore", "--yes", entry["id"].toString()});
        QCOMPARE(restore.status, 0);
        QCOMPARE(setup.lines(restore).last(), u"2 items put back, 0 failures"_s);
        QCOMPARE(setup.listing(), before);
        QVERIFY(setup.run({"apps"}).out.startsWith("Writer\tcom.acme.writer\t"));

        // Restoring the same removal again is no error: it ends with 0, says so in one line and
        // leaves the tree alone.
        const CliRun again = setup.run({"restore", "--yes", "--last"});
        QCOMPARE(again.status, 0);
        QCOMPARE(setup.lines(again),
                 QStringList{u"Everything this removal moved to the Trash has been put back "
                             "already."_s});
        QCOMPARE(setup.listing(), before);
    }

    // Declining must tell a script that nothing happened, as declining a removal does.
    void theQuestionIsAskedOnTheTerminal_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("yes") << QByteArray("y\n") << 0;
        QTest::newRow("no") << QByteArray("no\n") << 3;
        // The byte 4 is Ctrl-D, which a terminal in its usual line mode turns into end of input;
        // it must count as a no.
        QTest::newRow("end of input") << QByteArray("\x04") << 3;
    }
    void theQuestionIsAskedOnTheTerminal() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        WriterTree setup;
        QCOMPARE(setup.run({"uninstall", "--yes", "--no-admin", "Writer"}).status, 0);
        // Taken after the uninstall, since a declined restore must leave the tree as the removal
        // left it.
        const QStringList removed = setup.listing();
        const CliRun run =
            runCliOnTerminal(QStringList{"--root", setup.tree.root(), "--home",
                                         setup.tree.path("Users/u"), "restore", "--last"},
                             setup.environment, answer);
        QCOMPARE(run.status, status);
        // The question must appear whatever the answer is, so this comes before the cases part.
        QVERIFY2(run.out.contains("Put back 2 items of removal "), run.out.constData());
        if (status == 0) {
            QVERIFY(QFile::exists(setup.tree.path(bundle)));
            return;
        }
        QVERIFY2(run.out.contains("nothing was put back, as the question was not answered yes"),
                 run.out.constData());
        QCOMPARE(setup.listing(), removed);
    }

    void anOccupiedPlaceFailsTheItemAndTheExitStatus() {
        WriterTree setup;
        QCOMPARE(setup.run({"uninstall", "--yes", "--no-admin", "Writer"}).status, 0);
        // A file now stands where the cache folder was. The bundle's place is still free, so one
        // of the two items fails and the other is restored, and the single failure sets status 1.
        setup.tree.file(cache, "new");
        const CliRun restore = setup.run({"restore", "--yes", "--last"});
        QCOMPARE(restore.status, 1);
        QVERIFY(setup.lines(restore).contains(u"failed\t"_s + setup.tree.path(cache) +
                                              u"\talready exists"_s));
        QVERIFY(setup.lines(restore).contains(u"restored\t"_s + setup.tree.path(bundle)));
        // The newcomer must survive with its content; restoring does not overwrite it.
        QFile kept(setup.tree.path(cache));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("new"));
    }

    void whatCannotBePutBackIsSaid_data() {
        QTest::addColumn<QStringList>("restore");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // A permanent removal is recorded too, so --last finds it and answers with 0 instead of
        // reporting an unknown id.
        QTest::newRow("a permanent removal")
            << QStringList{"restore", "--yes", "--last"} << 0
            << u"This removal deleted its items permanently: there is nothing to put back."_s;
        QTest::newRow("an id never recorded")
            << QStringList{"restore", "--yes", "20200101-000000-000"} << 2
            << u"ornivex-cli: no removal 20200101-000000-000 is recorded"_s;
        // An id shaped like a path gets the same answer as one that was never recorded.
        QTest::newRow("an id that is a path")
            << QStringList{"restore", "--yes", "../../../etc/passwd"} << 2
            << u"ornivex-cli: no removal ../../../etc/passwd is recorded"_s;
        QTest::newRow("neither id nor --last")
            << QStringList{"restore", "--yes"} << 2
            << u"ornivex-cli: restore takes one removal id or --last (see ornivex-cli --help)"_s;
        QTest::newRow("without a terminal or --yes")
            << QStringList{"restore", "--last"} << 2
            << u"ornivex-cli: restore asks first; pass --yes when standard input is no terminal "
               "(see ornivex-cli --help)"_s;
    }
    void whatCannotBePutBackIsSaid() {
        QFETCH(QStringList, restore);
        QFETCH(int, status);
        QFETCH(QString, says);
        WriterTree setup;
        QCOMPARE(setup.run({"uninstall", "--yes", "--permanent", "Writer"}).status, 0);
        // A removal to the Trash asks first; the permanent one has nothing to ask about.
        if (restore.contains(u"--last"_s) && !restore.contains(u"--yes"_s)) {
            // The uninstall deleted the cache, so it is made anew and moved to the Trash. That
            // makes the latest removal one that can be put back, and the restore gets as far as
            // needing an answer.
            setup.tree.fileOfSize(cache + u"/data"_s, 10);
            QCOMPARE(setup.run({"remove", "--yes", setup.tree.path(cache)}).status, 0);
        }
        const CliRun run = setup.run(restore);
        QCOMPARE(run.status, status);
        // With status 0 the message is the command's result on standard output; with any other
        // status it is an error on standard error.
        QCOMPARE(QString::fromUtf8(status == 0 ? run.out : run.err).trimmed(), says);
    }
};

QTEST_MAIN(RestoreCommandTest)
#include "restore_command_test.moc"
