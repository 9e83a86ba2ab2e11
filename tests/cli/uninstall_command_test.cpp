/*
 * Runs the uninstall command as a user or a script would and compares its report, its exit status
 * and the files left in a made-up tree. A test builds a WriterTree, usually notes its listing,
 * runs the command with the tree's options and environment, and then compares the listing with the
 * earlier one less the paths that should be gone. Dry runs must foresee the real removal, running
 * applications must be made to quit, and a question must be answered on a terminal or waived with
 * --yes. Exit status 1 stands for refused or failed items, 2 for a request that is not carried out
 * and 3 for a declined question.
 */
#include "cli_runner.h"
#include "support/immutable_file.h"
#include "support/running_bundle.h"
#include "support/tree_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QString cache = u"Users/u/Library/Caches/com.acme.writer"_s;
// Belongs to the identifier of the helper inside Writer's bundle, not to Writer's own, so it is
// selected with "--select all" and not by default.
const QString helperCache = u"Users/u/Library/Caches/com.acme.sync"_s;
const QString bundle = u"Applications/Writer.app"_s;

// Writer with a leftover of its own and one found only through an embedded helper, which
// the recommended selection leaves alone; Notes belongs to the system.
struct WriterTree {
    WriterTree() {
        // Keeps the bundle's absolute path, which the tests compare with reported paths and use to
        // start a process inside it.
        writer = bundleRunning(tree, bundle, u"com.acme.writer"_s);
        // This embedded bundle is the link between Writer and com.acme.sync; without it nothing
        // would tie helperCache to Writer.
        tree.bundle(bundle + u"/Contents/XPCServices/Sync.xpc"_s,
                    {{"CFBundleIdentifier", "com.acme.sync"}});
        tree.fileOfSize(cache + u"/data"_s, 3000);
        tree.fileOfSize(helperCache + u"/data"_s, 2000);
        tree.bundle(u"Applications/Notes.app"_s, {{"CFBundleIdentifier", "com.apple.Notes"}});
        // The tree's own Trash, inside its Home, whatever the environment names.
        trash = tree.path(u"Users/u/.local/share/Trash"_s);
        // Points at a folder inside the tree that listing() skips, so a value inherited from the
        // session cannot lead elsewhere.
        environment.insert(u"XDG_DATA_HOME"_s, tree.folder(u"data"_s));
        environment.remove(u"ORNIVEX_DEMO_ROOT"_s);
    }

    QStringList options() const { return {"--root", tree.root(), "--home", tree.path("Users/u")}; }

    // Every path in the tree but the Trash and the journal of removals, relative to the tree.
    QStringList listing() const {
        QStringList paths;
        // Hidden and System are needed for dot files and for links whose target is missing. Linked
        // folders are listed but not entered, as FollowSymlinks is not given.
        QDirIterator it(tree.root(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // The extra 1 drops the slash after the root, leaving paths in the form of the
            // constants above.
            const QString path = it.next().mid(tree.root().size() + 1);
            // These are plain prefix tests, so anything at the top of the tree whose name begins
            // with "data" is left out as well. A test that adds files there would not see them in
            // its listing.
            if (!path.startsWith(u"data"_s) && !path.startsWith(u"Users/u/.local"_s))
                paths.append(path);
        }
        // The iterator promises no order, and two listings are compared element by element.
        paths.sort();
        return paths;
    }

    // Gives the listing expected after a removal: the removed paths go, along with whatever lies
    // under them.
    QStringList without(const QStringList& listing, const QStringList& removed) const {
        QStringList kept;
        for (const QString& path : listing) {
            const bool gone = std::any_of(removed.begin(), removed.end(), [&](const QString& r) {
                // The slash keeps a neighbour with a longer name. Removing Caches/com.acme.writer
                // takes Caches/com.acme.writer/data with it, but would leave
                // Caches/com.acme.writer2.
                return path == r || path.startsWith(r + u'/');
            });
            if (!gone)
                kept.append(path);
        }
        return kept;
    }

    TreeBuilder tree;
    QString writer;
    QString trash;
    // Starts as a copy of the caller's environment; member initialisers run before the
    // constructor's body, which then adjusts it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

} // namespace

class UninstallCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dryRunShowsTheVerdictsAndTouchesNothing_data() {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QStringList>("expected");
        // The expected paths stand in the order they are printed: the bundle first, then the
        // caches.
        QTest::newRow("recommended") << QStringList{} << QStringList{bundle, cache};
        QTest::newRow("all") << QStringList{"--select", "all"}
                             << QStringList{bundle, helperCache, cache};
    }
    void dryRunShowsTheVerdictsAndTouchesNothing() {
        QFETCH(QStringList, selection);
        QFETCH(QStringList, expected);
        WriterTree setup;
        const QStringList before = setup.listing();
        const CliRun plain = runCli(setup.options() + QStringList{"uninstall", "--dry-run"} +
                                        selection + QStringList{"Writer"},
                                    setup.environment);
        QCOMPARE(plain.status, 0);
        const QStringList lines = QString::fromUtf8(plain.out).split(u'\n', Qt::SkipEmptyParts);
        // One line for an item and one for the question, so the recommended selection gives three
        // lines and the full one four.
        QCOMPARE(lines.size(), expected.size() + 1);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QVERIFY2(lines[i].startsWith(u"would remove\t"_s), qPrintable(lines[i]));
            // The path is the last column, and the tab in front makes sure that the whole column
            // is compared, not just its end.
            QVERIFY2(lines[i].endsWith(u'\t' + setup.tree.path(expected[i])), qPrintable(lines[i]));
        }
        QVERIFY2(lines.last().startsWith(
                     u"Uninstall Writer? %1 selected items ("_s.arg(expected.size())),
                 qPrintable(lines.last()));
        QVERIFY(lines.last().contains(u") will be moved to the Trash."_s));

        // The second run uses JSON and --permanent, so both output forms and both kinds of removal
        // are previewed on the same tree.
        const CliRun json = runCli(
            setup.options() + QStringList{"--json", "uninstall", "--dry-run", "--permanent"} +
                selection + QStringList{"Writer"},
            setup.environment);
        QCOMPARE(json.status, 0);
        const QJsonObject object = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(object["app"].toString(), u"Writer"_s);
        QVERIFY(object["permanent"].toBool());
        const QJsonArray items = object["items"].toArray();
        QCOMPARE(items.size(), expected.size());
        const QJsonObject first = items[0].toObject();
        // keys() returns the names sorted, so this compares the complete set of fields; adding or
        // renaming one in the report must be matched here.
        QCOMPARE(first.keys(),
                 (QStringList{"category", "explanation", "isRecommended", "isSystemLocation",
                              "match", "path", "reason", "sharedWith", "size", "verdict"}));
        QCOMPARE(first["path"].toString(), setup.writer);
        QCOMPARE(first["verdict"].toString(), u"would remove"_s);
        // The field is present but null for an item that nothing stands against.
        QVERIFY(first["reason"].isNull());
        QCOMPARE(setup.listing(), before);
    }

    // The dry run vets as the removal does: a Library folder that is a link elsewhere is
    // refused in both, with the same words, and both exit with 1.
    void dryRunForeseesWhatTheRemovalDoes() {
        WriterTree setup;
        setup.tree.file(u"elsewhere/com.acme.writer/log.txt"_s, "keep");
        // Logs becomes a link to a folder outside Library, so Library/Logs/com.acme.writer looks
        // like a leftover of Writer while its files really lie in elsewhere.
        setup.tree.link(u"Users/u/Library/Logs"_s, setup.tree.path(u"elsewhere"_s));
        const QStringList arguments =
            setup.options() + QStringList{"--json", "uninstall", "--permanent", "Writer"};

        // The dry run has to come first: the removal deletes the bundle that both runs look up by
        // name.
        const CliRun dryRun = runCli(arguments + QStringList{"--dry-run"}, setup.environment);
        const CliRun removal = runCli(arguments + QStringList{"--yes"}, setup.environment);

        QCOMPARE(dryRun.status, 1);
        QCOMPARE(removal.status, 1);
        // Keyed by path, so that the comparison does not depend on both reports listing their
        // items in the same order.
        QHash<QString, QJsonObject> outcomes;
        for (const QJsonValue& item : QJsonDocument::fromJson(removal.out)["items"].toArray())
            outcomes.insert(item["path"].toString(), item.toObject());
        const QJsonArray previews = QJsonDocument::fromJson(dryRun.out)["items"].toArray();
        QCOMPARE(previews.size(), outcomes.size());
        bool sawTheLink = false;
        for (const QJsonValue& preview : previews) {
            // A path missing from the removal's report yields an empty object, which fails either
            // comparison below.
            const QJsonObject outcome = outcomes.value(preview["path"].toString());
            if (preview["verdict"] == u"would remove"_s) {
                QCOMPARE(outcome["outcome"].toString(), u"removed"_s);
                continue;
            }
            QCOMPARE(preview["verdict"].toString(), u"refused"_s);
            QCOMPARE(outcome["outcome"].toString(), u"failed"_s);
            // The removal puts a fixed phrase before the preview's reason, so "path leads
            // elsewhere through a symbolic link" must come back word for word after it.
            QCOMPARE(outcome["reason"].toString(),
                     u"Blocked by safety rules: "_s + preview["reason"].toString());
            sawTheLink = sawTheLink ||
                         preview["reason"] == u"path leads elsewhere through a symbolic link"_s;
        }
        // Without this the loop would also pass if no item had been refused, and the link would
        // have gone untested.
        QVERIFY(sawTheLink);
        // The file behind the link must still be there after the permanent removal.
        QVERIFY(QFileInfo::exists(setup.tree.path(u"elsewhere/com.acme.writer/log.txt"_s)));
    }

    void uninstallRemovesTheSelectionAndNothingElse_data() {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("removed");
        QTest::newRow("recommended, to the Trash") << QStringList{} << QStringList{bundle, cache};
        QTest::newRow("all, permanently") << QStringList{"--select", "all", "--permanent"}
                                          << QStringList{bundle, helperCache, cache};
    }
    void uninstallRemovesTheSelectionAndNothingElse() {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, removed);
        WriterTree setup;
        const QStringList before = setup.listing();
        // A process started from the bundle makes the application count as running, so the command
        // has to get it to quit before it removes anything.
        const ChildProcess running = startInside(setup.writer, {u"60"_s});
        const CliRun run = runCli(setup.options() + QStringList{"uninstall", "--yes"} + flags +
                                      QStringList{"Writer"},
                                  setup.environment);
        QCOMPARE(run.status, 0);
        QCOMPARE(setup.listing(), setup.without(before, removed));
        // QProcess learns of the child's end through the event loop, so the state is polled rather
        // than read once.
        QTRY_COMPARE(running->state(), QProcess::NotRunning);
        // For a process ended by a signal the code compared here is the signal's number: SIGTERM
        // shows that it went when asked and did not have to be forced.
        QCOMPARE(running->exitCode(), SIGTERM);
        // Progress goes to standard error and so does not disturb the line count of the report
        // below.
        QVERIFY2(run.err.contains("Waiting for Writer to quit\u2026"), run.err.constData());

        const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
        // The two extra lines are the application's name at the top and the totals at the end: two
        // removed items make four lines.
        QCOMPARE(lines.size(), removed.size() + 2);
        QCOMPARE(lines.first(), u"Writer"_s);
        const bool toTrash = !flags.contains(u"--permanent"_s);
        for (qsizetype i = 0; i < removed.size(); ++i) {
            // An item lies in the Trash under its last path component, so Applications/Writer.app
            // is expected at files/Writer.app.
            const QString trashed = setup.trash + u"/files/"_s + removed[i].section(u'/', -1);
            // A permanent removal has no third column, because there is no new place to name.
            QCOMPARE(lines[i + 1], u"removed\t"_s + setup.tree.path(removed[i]) +
                                       (toTrash ? u'\t' + trashed : QString()));
        }
        QVERIFY2(lines.last().startsWith(u"%1 items removed, 0 failures, "_s.arg(removed.size())),
                 qPrintable(lines.last()));
        QCOMPARE(QFileInfo::exists(setup.trash + u"/files/Writer.app"_s), toTrash);
        QCOMPARE(QFileInfo::exists(setup.trash + u"/files/com.acme.writer"_s), toTrash);

        const CliRun apps = runCli(setup.options() + QStringList{"apps"}, setup.environment);
        QVERIFY(!apps.out.contains("Writer"));
    }

    // A process that ignores the request to quit is forced after the wait, and both reports
    // say so before the items. The text and the JSON run side by side: each waits in full.
    void aStubbornApplicationIsForcedAndTheReportSaysSo() {
        // Two trees are needed because each run removes its own Writer.
        WriterTree textSetup;
        WriterTree jsonSetup;
        // The process that will not quit belongs to a helper app inside the bundle, with an
        // identifier of its own. The report must still name Writer, the application being removed.
        const auto startStubborn = [](WriterTree& setup) {
            return startStubbornInside(bundleRunning(setup.tree,
                                                     bundle + u"/Contents/Helpers/Agent.app"_s,
                                                     u"com.acme.writer.agent"_s, u"/bin/sh"_s));
        };
        const ChildProcess textStubborn = startStubborn(textSetup);
        const ChildProcess jsonStubborn = startStubborn(jsonSetup);
        QElapsedTimer clock;
        clock.start();
        // The lambda uses textSetup by reference, and get() is called below before any check can
        // leave the function, so the tree outlives the run.
        auto textRun = std::async(std::launch::async, [&] {
            return runCli(textSetup.options() + QStringList{"uninstall", "--yes", "Writer"},
                          textSetup.environment);
        });
        const CliRun json =
            runCli(jsonSetup.options() + QStringList{"--json", "uninstall", "--yes", "Writer"},
                   jsonSetup.environment);
        const CliRun text = textRun.get();
        // The limit covers both runs together. It holds because they overlap, and it would catch a
        // wait that goes on far too long.
        QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));

        QCOMPARE(text.status, 0);
        const QStringList lines = QString::fromUtf8(text.out).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() > 2, text.out.constData());
        QCOMPARE(lines[0], u"Writer"_s);
        QCOMPARE(lines[1], u"Forced Writer to quit"_s);
        QVERIFY(lines[2].startsWith(u"removed\t"_s));
        QCOMPARE(json.status, 0);
        QCOMPARE(QJsonDocument::fromJson(json.out)["forcedToQuit"].toArray(),
                 QJsonArray{u"Writer"_s});
        for (const ChildProcess* stubborn : {&textStubborn, &jsonStubborn}) {
            QTRY_COMPARE((*stubborn)->state(), QProcess::NotRunning);
            // SIGKILL here, where an obliging process ends with SIGTERM, proves that force was
            // really used.
            QCOMPARE((*stubborn)->exitCode(), SIGKILL);
        }
    }

    // Several applications: one confirmation and one report that name them all, each
    // application's items once.
    void severalApplicationsGoInOneUninstall() {
        WriterTree setup;
        const QString tally = u"Applications/Tally.app"_s;
        const QString tallyCache = u"Users/u/Library/Caches/com.acme.tally"_s;
        setup.tree.bundle(tally, {{"CFBundleIdentifier", "com.acme.tally"}});
        setup.tree.fileOfSize(tallyCache + u"/data"_s, 1000);
        const QStringList before = setup.listing();

        // Writer is named twice on purpose: it must be counted once, giving two items for each of
        // the two applications, 4 in total.
        const CliRun dry = runCli(
            setup.options() + QStringList{"uninstall", "--dry-run", "Writer", "Tally", "Writer"},
            setup.environment);
        QCOMPARE(dry.status, 0);
        // The names come out as "Tally and Writer" although Writer was given first, so the order
        // of the arguments does not show.
        QVERIFY2(dry.out.contains("Uninstall Tally and Writer? 4 selected item"),
                 dry.out.constData());
        QCOMPARE(dry.out.count("would remove\t"), 4);

        const CliRun run =
            runCli(setup.options() + QStringList{"--json", "uninstall", "--yes", "Writer", "Tally"},
                   setup.environment);
        QCOMPARE(run.status, 0);
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(report["app"].toString(), u"Tally and Writer"_s);
        QCOMPARE(report["removed"].toArray().size(), 4);
        QCOMPARE(report["forcedToQuit"].toArray(), QJsonArray{});
        // One report, each application's items under its own name.
        QStringList grouped;
        for (const QJsonValue& app : report["apps"].toArray()) {
            QStringList paths;
            for (const QJsonValue& item : app.toObject()["items"].toArray())
                paths.append(item.toObject()["path"].toString());
            // Paths are sorted within an application, so their order in the report is not tested;
            // the order of the applications still is.
            paths.sort();
            grouped.append(app.toObject()["app"].toString() + u": "_s + paths.join(u", "_s));
        }
        QCOMPARE(grouped, (QStringList{u"Tally: "_s + setup.tree.path(tally) + u", "_s +
                                           setup.tree.path(tallyCache),
                                       u"Writer: "_s + setup.tree.path(bundle) + u", "_s +
                                           setup.tree.path(cache)}));
        // The helper's cache is missing from this list because the recommended selection leaves
        // it, and it must therefore still be in the tree.
        QCOMPARE(setup.listing(), setup.without(before, {tally, tallyCache, bundle, cache}));
    }

    void jsonReportAndFailuresSetTheExitStatus() {
        WriterTree setup;
        const QString locked = setup.tree.file(cache + u"/locked"_s, "x");
        // An immutable file cannot be deleted, so emptying the cache folder fails while the bundle
        // can still go. Declared after setup, this object is destroyed first, while the tree is
        // still there.
        const ImmutableFile immutable(locked);
        if (!immutable.isImmutable())
            QSKIP("this file system cannot make a file immutable");

        const CliRun run =
            runCli(setup.options() + QStringList{"--json", "uninstall", "--yes", "--permanent",
                                                 "--no-admin", "Writer"},
                   setup.environment);
        QCOMPARE(run.status, 1);
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(report["app"].toString(), u"Writer"_s);
        // A failure does not undo or hide what worked: the bundle is reported as removed beside
        // the failed cache.
        QCOMPARE(report["removed"].toArray(), QJsonArray{setup.writer});
        const QJsonArray failed = report["failed"].toArray();
        QCOMPARE(failed.size(), 1);
        // The failure is reported for the selected folder, not for the locked file within it that
        // caused it.
        QCOMPARE(failed[0].toObject()["path"].toString(), setup.tree.path(cache));
        QVERIFY(!failed[0].toObject()["reason"].toString().isEmpty());
        // The space freed by the items that did go is counted even when the run as a whole ends
        // with 1.
        QVERIFY(report["freedBytes"].toInteger() > 0);
        QVERIFY(QFileInfo::exists(locked));
    }

    void confirmationIsAskedOnTheTerminal_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("yes") << QByteArray("yes\n") << 0;
        QTest::newRow("no") << QByteArray("no\n") << 3;
        // Ctrl-D on a terminal ends the input without an answer, which must count as a refusal.
        QTest::newRow("end of input") << QByteArray("\x04") << 3;
    }
    void confirmationIsAskedOnTheTerminal() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        WriterTree setup;
        // Neither --yes nor --dry-run is given, so the command has to ask, and the prompt must
        // carry the stronger wording for a permanent removal.
        const CliRun run =
            runCliOnTerminal(setup.options() + QStringList{"uninstall", "--permanent", "Writer"},
                             setup.environment, answer);
        QCOMPARE(run.status, status);
        QVERIFY2(run.out.contains("Uninstall Writer? 2 selected items ("), run.out.constData());
        QVERIFY2(
            run.out.contains(") will be deleted permanently. This cannot be undone. The "
                             "administrator prompt may ask for a password for system-wide items. "
                             "[y/N]"),
            run.out.constData());
        // The bundle is gone exactly when the answer was yes: status 0 expects it missing, status
        // 3 expects it in place.
        QCOMPARE(QFileInfo::exists(setup.writer), status != 0);
    }

    void withoutATerminalNothingIsAskedOrRemoved() {
        WriterTree setup;
        const QStringList before = setup.listing();
        // The "yes" arrives on standard input that is no terminal, so it must not be taken for an
        // answer. The command points to --yes and ends with 2, not with the 3 of a declined
        // question.
        const CliRun run = runCli(setup.options() + QStringList{"uninstall", "Writer"},
                                  setup.environment, {}, "yes\n");
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.contains("--yes"));
        QCOMPARE(setup.listing(), before);
    }

    void badArgumentsAreRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no application") << QStringList{"--dry-run"};
        // Two names are accepted in themselves, as severalApplicationsGoInOneUninstall() shows.
        // Here the second is Notes, which belongs to the system, and the whole request is turned
        // down.
        QTest::newRow("two applications") << QStringList{"--dry-run", "Writer", "Notes"};
        QTest::newRow("unknown selection")
            << QStringList{"--dry-run", "--select", "some", "Writer"};
        QTest::newRow("unknown option") << QStringList{"--dry-run", "--force", "Writer"};
        QTest::newRow("names nothing") << QStringList{"--dry-run", "Editor"};
        // The tree's root is not known while the rows are made, so "<tree>" holds its place until
        // the test has built one.
        QTest::newRow("protected") << QStringList{"--dry-run", "<tree>/Applications/Notes.app"};
        QTest::newRow("Ornivex itself")
            << QStringList{"--dry-run", "<tree>/Applications/Ornivex.app"};
    }
    void badArgumentsAreRefused() {
        QFETCH(QStringList, arguments);
        WriterTree setup;
        // Ornivex must really be in the tree; otherwise its row would fail merely because the path
        // names nothing.
        setup.tree.bundle(u"Applications/Ornivex.app"_s,
                          {{"CFBundleIdentifier", "app.ornivex.Ornivex"}});
        arguments.replaceInStrings(u"<tree>"_s, setup.tree.root());
        const CliRun run =
            runCli(setup.options() + QStringList{"uninstall"} + arguments, setup.environment);
        QCOMPARE(run.status, 2);
        // A refused request prints nothing on standard output, so a script cannot mistake part of
        // a preview for a result.
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }

    void aBundleNameInAnyLetterCaseIsAPath() {
        WriterTree setup;
        // The bundle lies outside Applications and is named by a relative path, so it is found
        // only if ".APP" is recognised as a bundle's ending and looked up from Downloads, the
        // folder handed to runCli() below.
        setup.tree.bundle(u"Downloads/Shout.APP"_s, {{"CFBundleIdentifier", "com.acme.shout"}});
        for (const QString& command : {u"scan"_s, u"uninstall"_s}) {
            QStringList arguments = setup.options() + QStringList{command};
            // With --dry-run the uninstall needs no answer and leaves the bundle where it is.
            if (command == u"uninstall")
                arguments.append(u"--dry-run"_s);
            const CliRun run = runCli(arguments + QStringList{u"Shout.APP"_s}, setup.environment,
                                      setup.tree.path(u"Downloads"_s));
            QCOMPARE(run.status, 0);
            QVERIFY2(run.out.contains("Shout.APP"), run.err.constData());
        }
    }
};

QTEST_MAIN(UninstallCommandTest)
#include "uninstall_command_test.moc"
