/*
 * Runs the built ornivex-cli as a child process and checks its exit status, its plain and JSON
 * output and what is left on disk. Most tests lay out a small macOS-like tree with TreeBuilder,
 * pass it through --root and --home, and then read the CliRun. Tests that need bind mounts run a
 * shell script in a mount namespace and are skipped where the machine does not allow one. Across
 * the tests, status 0 means success, 1 that a path was refused or missing or that writing failed,
 * and 2 that the request itself could not be accepted.
 */
#include "base/byte_count.h"
#include "cli_runner.h"
#include "platform/system_tools.h"
#include "support/disk_usage.h"
#include "support/tree_builder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Runs `script` with `arguments` as $1... in a mount namespace of its own, which keeps its
// mounts from the rest of the machine and drops them when it ends; nothing when this machine
// allows no such namespace.
std::optional<CliRun> runWithOwnMounts(const QString& script, const QStringList& arguments) {
    QProcess process;
    // The "sh" after the script becomes $0, so the caller's arguments start at $1. The root is
    // made private first, so that mounts made by the script do not spread to the outside. Exit
    // code 77 is the agreed sign for "not possible here", and the scripts passed in use it too.
    process.start(
        QStringLiteral("unshare"),
        QStringList{"--mount", "sh", "-c", "mount --make-rprivate / || exit 77; " + script, "sh"} +
            arguments);
    // A machine without the unshare program is treated like one that forbids namespaces.
    if (!process.waitForStarted())
        return std::nullopt;
    if (!process.waitForFinished(20'000)) {
        process.kill();
        process.waitForFinished();
        // A script that hangs gives status -1 and no output, so the calling test fails rather than
        // being skipped.
        return CliRun{};
    }
    const QByteArray err = process.readAllStandardError();
    const bool exited = process.exitStatus() == QProcess::NormalExit;
    // Two refusals mean "skip": 77 from the script when a mount is denied, and unshare's own
    // message when the namespace is. Any other failure is passed on as a result.
    if (exited && (process.exitCode() == 77 || err.contains("unshare failed")))
        return std::nullopt;
    return CliRun{exited ? process.exitCode() : -1, process.readAllStandardOutput(), err};
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Covers both output forms for a bundle with an identifier, one without, and one of the
    // system's own, which must not be listed.
    void appsListsWhatTheSidebarWould() {
        TreeBuilder tree;
        tree.bundle("Applications/Writer.app", {{"CFBundleIdentifier", "com.acme.writer"},
                                                {"CFBundleShortVersionString", "2.1"}});
        // Has no Info.plist values at all, so it shows how an absent identifier and version are
        // printed.
        tree.bundle("Users/u/Applications/Bare.app");
        tree.bundle("Applications/Notes.app", {{"CFBundleIdentifier", "com.apple.Notes"}});

        const CliRun plain =
            runCli({"--root", tree.root(), "--home", tree.path("Users/u"), "apps"});
        QCOMPARE(plain.status, 0);
        // The fields are name, identifier and path, separated by tabs. Bare has no identifier but
        // keeps its empty field, so a script can still count on the path being third. Notes is
        // absent because of its com.apple identifier.
        QCOMPARE(QString::fromUtf8(plain.out), QString("Bare\t\t%1\nWriter\tcom.acme.writer\t%2\n")
                                                   .arg(tree.path("Users/u/Applications/Bare.app"),
                                                        tree.path("Applications/Writer.app")));

        const CliRun json =
            runCli({"--json", "--root", tree.root(), "--home", tree.path("Users/u"), "apps"});
        const QJsonArray apps = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(apps.size(), 2);
        const QJsonObject bare = apps[0].toObject();
        // QJsonObject returns its keys sorted, so this checks which keys exist and not the order
        // in which they were written. The keys are present even when their value is null.
        QCOMPARE(bare.keys(),
                 (QStringList{"allNames", "bundleID", "desktopFile", "executableName",
                              "installation", "isProtected", "kind", "name", "packageName", "path",
                              "version"}));
        QVERIFY(bare["bundleID"].isNull());
        QCOMPARE(bare["kind"].toString(), QString("bundle"));
        QVERIFY(bare["desktopFile"].isNull());
        QCOMPARE(apps[1].toObject()["version"].toString(), QString("2.1"));
    }

    // Both names of the neutral locale are tried, as they differ in character encoding but must
    // give the same order.
    void appsSortNeutrallyUnderTheCLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("C.UTF-8") << "C.UTF-8";
    }
    void appsSortNeutrallyUnderTheCLocale() {
        QFETCH(QString, locale);
        TreeBuilder tree;
        // Nothing is stored in it, but --home must name an existing folder or the command ends
        // with a usage error.
        tree.folder("Users/u");
        for (const QString& name : {u"Zulu"_s, u"\u00C4rger"_s, u"apple"_s})
            tree.bundle(u"Applications/%1.app"_s.arg(name));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL overrides LANG and the other LC_ variables, so the tester's own settings cannot
        // influence the order.
        environment.insert("LC_ALL", locale);
        const CliRun run =
            runCli({"--root", tree.root(), "--home", tree.path("Users/u"), "apps"}, environment);
        QCOMPARE(run.status, 0);
        QStringList names;
        // Takes the first tab-separated field of each line, which is the application's name.
        for (const QString& line : QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts))
            names.append(line.section(u'\t', 0, 0));
        QCOMPARE(names, (QStringList{"apple", u"\u00C4rger"_s, "Zulu"}));
    }

    // With neither --root nor --home given, the variable supplies the root, and the bundle is
    // found below Users/demo in it.
    void demoRootIsTheDefault() {
        TreeBuilder tree;
        tree.bundle("Users/demo/Applications/Demo.app");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The two extra slashes check that the value is tidied before it is used.
        environment.insert("ORNIVEX_DEMO_ROOT", tree.root() + "//");
        const CliRun run = runCli({"apps"}, environment);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.startsWith("Demo\t\t"), run.out.constData());
    }

    void scanReportsWhatTheWindowWouldFind() {
        TreeBuilder tree;
        tree.bundle("Applications/Acme Writer.app", {{"CFBundleIdentifier", "com.acme.writer"}});
        // A second application that shares nothing with Acme Writer; it must not add to the items
        // found.
        tree.bundle("Applications/Other.app", {{"CFBundleIdentifier", "com.other.tool"}});
        tree.fileOfSize("Users/u/Library/Caches/com.acme.writer/cache.db", 5000);
        // Split over two folders, vendor and then product, this is reached by looking one level
        // deeper inside Application Support.
        tree.fileOfSize("Users/u/Library/Application Support/Acme/Writer/state", 10);
        const QStringList where{"--root", tree.root(), "--home", tree.path("Users/u")};

        const CliRun byName = runCli(where + QStringList{"--json", "scan", "Acme Writer"});
        QCOMPARE(byName.status, 0);
        const QJsonObject result = QJsonDocument::fromJson(byName.out).object();
        QCOMPARE(result["app"]["identity"]["bundleID"].toString(), QString("com.acme.writer"));
        const QJsonArray items = result["items"].toArray();
        // The bundle itself, Acme/Writer below Application Support and the cache folder. The cache
        // comes last, which is why it is read at index 2.
        QCOMPARE(items.size(), 3);
        const QJsonObject cache = items[2].toObject();
        QCOMPARE(cache.keys(),
                 (QStringList{"category", "explanation", "isRecommended", "isSystemLocation",
                              "match", "path", "sharedWith", "size"}));
        QCOMPARE(cache["category"].toString(), QString("caches"));
        QCOMPARE(cache["match"].toString(), QString("bundleID"));
        QCOMPARE(cache["path"].toString(), tree.path("Users/u/Library/Caches/com.acme.writer"));
        // The size is the space allocated on disk, which may exceed the 5000 bytes written, so
        // just a lower bound is checked.
        QVERIFY(cache["size"].toInteger() >= 5000);

        // The same application named by its path has to give the same number of items as by its
        // name.
        const CliRun byPath =
            runCli(where + QStringList{"--json", "scan", "--no-sizes",
                                       tree.path("Applications/Acme Writer.app")});
        const QJsonArray unsized = QJsonDocument::fromJson(byPath.out).object()["items"].toArray();
        QCOMPARE(unsized.size(), 3);
        // Null says "not measured" and keeps it apart from a measured size of 0.
        for (const QJsonValue& item : unsized)
            QVERIFY(item["size"].isNull());

        const CliRun plain = runCli(where + QStringList{"scan", "Acme Writer"});
        // Plain output shortens the given Home folder to "~", while the JSON above holds the full
        // path.
        QVERIFY(plain.out.contains(
            "~/Library/Caches/com.acme.writer  (Matches the bundle identifier)"));

        // A part of a name is not accepted as a name: "Acme" selects nothing, and the answer is a
        // single line on the error stream.
        const CliRun unknown = runCli(where + QStringList{"scan", "Acme"});
        QCOMPARE(unknown.status, 2);
        QCOMPARE(unknown.err.count('\n'), 1);
    }

    // Checks a find that is related through the vendor alone: it is shown but not preselected, and
    // --exact removes it.
    void scanShowsRelatedFindsUncheckedUnlessAskedForExactOnes() {
        TreeBuilder tree;
        tree.bundle("Applications/Acme Writer.app", {{"CFBundleIdentifier", "com.acme.writer"}});
        // Shares "com.acme" with the application's identifier but not the last part, which makes
        // it a vendor match.
        tree.folder("Users/u/Library/Caches/com.acme.updater");
        tree.folder("Users/u/Library/Caches/com.acme.writer");
        const QStringList where{"--root", tree.root(), "--home", tree.path("Users/u")};

        const CliRun related = runCli(where + QStringList{"--json", "scan", "Acme Writer"});
        const QJsonArray items = QJsonDocument::fromJson(related.out).object()["items"].toArray();
        // The bundle, the updater folder and the writer folder. The updater sorts before the
        // writer, so it is item 1.
        QCOMPARE(items.size(), 3);
        const QJsonObject vendor = items[1].toObject();
        QCOMPARE(vendor["path"].toString(), tree.path("Users/u/Library/Caches/com.acme.updater"));
        QCOMPARE(vendor["match"].toString(), QString("vendor"));
        QCOMPARE(vendor["isRecommended"].toBool(), false);
        QCOMPARE(vendor["explanation"].toString(),
                 QStringLiteral("From the same vendor \u2013 review before removing"));

        const CliRun plain = runCli(where + QStringList{"scan", "Acme Writer"});
        QVERIFY(plain.out.contains("  [ ] "));
        // Three shown, but the vendor match does not count as checked, which leaves the bundle and
        // its own cache.
        QVERIFY(plain.out.contains("3 items, 2 checked by default"));

        const CliRun exact =
            runCli(where + QStringList{"--json", "scan", "--exact", "Acme Writer"});
        QCOMPARE(QJsonDocument::fromJson(exact.out).object()["items"].toArray().size(), 2);
    }

    // Scripts and the sidebar read every application's items from one command, and must get
    // what scanning each alone prints.
    void scanAllPrintsEveryApplicationAsItsOwnScanWould() {
        TreeBuilder tree;
        tree.bundle("Applications/Acme Writer.app", {{"CFBundleIdentifier", "com.acme.writer"}});
        tree.bundle("Applications/Acme Notes.app", {{"CFBundleIdentifier", "com.acme.notes"}});
        // Belongs to neither application by name, yet both share the vendor, so it has to appear
        // in the records of both.
        tree.folder("Users/u/Library/Caches/com.acme.updater");
        tree.fileOfSize("Users/u/Library/Caches/com.acme.writer/cache.db", 5000);
        const QStringList where{"--root", tree.root(), "--home", tree.path("Users/u")};

        const CliRun all = runCli(where + QStringList{"--json", "scan", "--all"});
        QCOMPARE(all.status, 0);
        const QJsonArray records = QJsonDocument::fromJson(all.out).array();
        QCOMPARE(records.size(), 2);
        for (const QString& name : {u"Acme Notes"_s, u"Acme Writer"_s}) {
            const CliRun alone = runCli(where + QStringList{"--json", "scan", name});
            // The records are sorted by name, so Acme Notes is at 0 and Acme Writer at 1.
            const QJsonObject record = records[name == u"Acme Notes" ? 0 : 1].toObject();
            // Compares the whole record, sizes and sharing included, so a shortcut taken when
            // scanning everything cannot change a result unnoticed.
            QCOMPARE(record, QJsonDocument::fromJson(alone.out).object());
        }
        // The bundle, the shared updater folder and its own cache. This makes sure that the
        // comparison above was not between two empty lists.
        QCOMPARE(records[1]["items"].toArray().size(), 3);

        const CliRun plain = runCli(where + QStringList{"scan", "--all", "--no-sizes"});
        QCOMPARE(plain.status, 0);
        // One summary line for each application, even without sizes.
        QCOMPARE(plain.out.count("checked by default"), 2);
    }

    // Both commands only tell what would happen: check gives the verdict of the safety rules, and
    // admin-script prints the command that would be run with administrator rights. The item must
    // still be there after them.
    void checkAndAdminScriptTouchNothing() {
        TreeBuilder tree;
        const QString item = tree.file("Users/u/Library/Caches/com.acme.writer", "x");
        const QStringList where{"--root", tree.root(), "--home", tree.path("Users/u")};
        const CliRun accepted = runCli(where + QStringList{"check", item});
        QCOMPARE(accepted.status, 0);
        QCOMPARE(QString::fromUtf8(accepted.out), "would remove\t" + item + "\n");
        // One path may go and the other is a standard folder. A single refusal makes the status 1,
        // but the acceptable path still gets its own verdict.
        const CliRun refused = runCli(
            where + QStringList{"--json", "check", item, tree.path("Users/u/Library/Caches")});
        QCOMPARE(refused.status, 1);
        const QJsonArray verdicts = QJsonDocument::fromJson(refused.out).array();
        // An accepted path keeps the "reason" and "refusal" keys with null values, so readers need
        // not test whether they exist.
        QCOMPARE(verdicts[0].toObject(), (QJsonObject{{"path", item},
                                                      {"verdict", "would remove"},
                                                      {"reason", QJsonValue::Null},
                                                      {"refusal", QJsonValue::Null}}));
        QCOMPARE(verdicts[1]["verdict"].toString(), QString("refused"));
        QCOMPARE(verdicts[1]["refusal"].toString(),
                 QString("refusing to remove a standard Library folder"));
        QCOMPARE(verdicts[1]["reason"], verdicts[1]["refusal"]);

        const CliRun script =
            runCli({"--home", "/Users/u", "admin-script", "--macos", "--stamp",
                    "2024-05-03 14.05.09", "/Library/LaunchDaemons/com.example.daemon.plist",
                    "/Library/Application Support/Example"});
        // Just the launch daemon gets a bootout, and it comes before the move, while its plist is
        // still at that path. The stamp is appended to each name in the Trash to avoid clashes,
        // and mv -n does not overwrite. The closing "true" makes the shell line end with success.
        QCOMPARE(
            QString::fromUtf8(script.out),
            QString(
                "/bin/launchctl bootout system '/Library/LaunchDaemons/com.example.daemon.plist' "
                "2>/dev/null; /bin/mv -n -- '/Library/LaunchDaemons/com.example.daemon.plist' "
                "'/Users/u/.Trash/com.example.daemon.plist 2024-05-03 14.05.09'; /bin/mv -n -- "
                "'/Library/Application Support/Example' '/Users/u/.Trash/Example 2024-05-03 "
                "14.05.09'; true\n"));
        const CliRun wrapped = runCli(
            {"--home", "/Users/u", "admin-script", "--permanent", "--applescript", "/tmp/a\"b"});
        // The path a"b passes through two kinds of quoting: single quotes for the shell, then a
        // backslash before the double quote because the command sits inside an AppleScript string.
        QCOMPARE(QString::fromUtf8(wrapped.out),
                 QString("do shell script \"/bin/rm -rf -- '/tmp/a\\\"b'; true\" with "
                         "administrator privileges\n"));
        QVERIFY(QFile::exists(item));

        // What this build runs instead: the installed helper, behind pkexec, told that no
        // identity is known for a path that names nothing, and the layout whose guard judges
        // it (this system's own without a tree). A Home of its own keeps its Trash, whatever
        // the environment names.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set so that the test would notice if it were used: the Trash must still be the one below
        // the --home folder.
        environment.insert("XDG_DATA_HOME", "/Users/u/data");
        const CliRun helper = runCli({"--home", "/Users/u", "admin-script", "--stamp",
                                      "2024-05-03 14.05.09", "/Library/Caches/it's"},
                                     environment);
        // The stamp was given with dots and a space and is passed on in ISO form, 14.05.09
        // becoming 14:05:09. The "-" stands in the place of the file's identity, and the quote in
        // "it's" is escaped for the shell.
        QCOMPARE(QString::fromUtf8(helper.out),
                 "'/usr/bin/pkexec' '" + SystemTools::installedAdministratorHelper() +
                     "' '--mode' 'trash' '--layout' 'linux' '--home' '/Users/u' '--root' '/' "
                     "'--stamp' "
                     "'2024-05-03T14:05:09' '--trash' '/Users/u/.local/share/Trash' '--' '-' "
                     "'/Library/Caches/it'\\''s'\n");
    }

    void sizeMeasuresEachPath() {
        TreeBuilder tree;
        tree.fileOfSize("a/one", 10'000);
        // Leads to a large folder; following it would push the sum far beyond the upper bound
        // checked below.
        tree.link("a/link", "/usr");
        const CliRun run = runCli({"--json", "size", tree.path("a")});
        QCOMPARE(run.status, 0);
        const QJsonArray sizes = QJsonDocument::fromJson(run.out).array();
        QCOMPARE(sizes.size(), 1);
        // At least the 10'000 bytes written, with room above for whole disk blocks, but too little
        // for /usr to have been counted.
        QVERIFY(sizes[0]["size"].toInteger() >= 10'000 && sizes[0]["size"].toInteger() < 100'000);
    }

    // The table itself is checked row by row against the scanner; here, that the command
    // prints it for the root and Home folder given, in both forms alike.
    void locationsListsTheSearchedFolders() {
        // The test creates neither folder: the paths are simply combined with the table.
        const QStringList where{"--root", "/r", "--home", "/r/Users/u"};
        const CliRun json = runCli(where + QStringList{"--json", "locations"});
        QCOMPARE(json.status, 0);
        const QJsonArray rows = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(rows.size(), 24);
        // The first and the last row show both bases, Home and root, and both values of "nested".
        QCOMPARE(rows.first()["path"].toString(), u"/r/Users/u/Library/Application Support"_s);
        QCOMPARE(rows.first()["nested"].toBool(), true);
        QCOMPARE(rows.last()["path"].toString(), u"/r/private/var/db/receipts"_s);
        QCOMPARE(rows.last()["nested"].toBool(), false);

        const CliRun plain = runCli(where + QStringList{"locations"});
        QCOMPARE(plain.status, 0);
        // Builds the plain text from the JSON rows, so the two forms are checked against each
        // other: a path, a tab and "nested" or "direct" on each line.
        QByteArrayList expected;
        for (const QJsonValue& row : rows)
            expected.append(row["path"].toString().toUtf8() + '\t' +
                            (row["nested"].toBool() ? "nested" : "direct"));
        QCOMPARE(plain.out, expected.join('\n') + '\n');
    }

    // Once dropped a whole subtree whenever descriptors ran out, in most runs under a low
    // limit; the race needs repeated runs to show.
    void sizeIsWholeUnderALowDescriptorLimit() {
        TreeBuilder tree;
        // Makes 20 folders a, 60 folders b and 300 folders c with one file in each; i = 7 gives
        // top/a7/b1/c7/file. The many branches keep folders open at the same time, and the sizes
        // run from 1000 to 12063 bytes.
        for (int i = 0; i < 300; ++i)
            tree.fileOfSize(QStringLiteral("top/a%1/b%2/c%3/file").arg(i % 20).arg(i % 6).arg(i),
                            1000 + i * 37);
        // The opposite shape, a single folder with many entries.
        for (int i = 0; i < 600; ++i)
            tree.fileOfSize(QStringLiteral("top/flat/f%1").arg(i), 500);
        // Measured by the test process itself, which is not under the low limit, so it is the
        // complete sum to compare with.
        const qint64 expected = allocatedBytesBelow(tree.path("top"));
        for (int run = 0; run < 30; ++run) {
            // 32 is the number of descriptors that the child may have open, standard streams
            // included, far below the number of folders in the tree.
            const CliRun measured = runCli({"--json", "size", tree.path("top")},
                                           QProcessEnvironment::systemEnvironment(), {}, {}, 32);
            QCOMPARE(measured.status, 0);
            // An exact comparison: losing even one small folder in one of the thirty runs has to
            // fail.
            QCOMPARE(
                QJsonDocument::fromJson(measured.out).array()[0].toObject()["size"].toInteger(),
                expected);
        }
    }

    void sizeEntersNoFolderMountedInsideItself() {
        TreeBuilder tree;
        // Both sizes are taken before the mounts are made, from the files alone, so the expected
        // sum does not depend on how the walk behaves.
        const qint64 own = allocatedBytesOf(tree.fileOfSize("top/a/own", 10'000));
        const qint64 shared = allocatedBytesOf(tree.fileOfSize("top/c/shared", 50'000));
        tree.folder("top/a/loop");
        tree.folder("top/b/copy");
        // $1 is the folder to measure and $2 the program. The whole folder is mounted again inside
        // itself at a/loop, and its subfolder c at b/copy. The program replaces the shell through
        // exec, so its exit status is what the test receives.
        const std::optional<CliRun> run = runWithOwnMounts(
            "mount --bind \"$1\" \"$1/a/loop\" && mount --bind \"$1/c\" \"$1/b/copy\" || exit 77; "
            "exec \"$2\" --json size \"$1\"",
            {tree.path("top"), QStringLiteral(ORNIVEX_CLI_PATH)});
        if (!run)
            QSKIP("this machine allows no bind mounts in a mount namespace of a test's own");
        QCOMPARE(run->status, 0);
        // The loop leads back to the walk's own root; the copy shows a folder that is not an
        // ancestor, so it counts a second time.
        const QJsonArray sizes = QJsonDocument::fromJson(run->out).array();
        QCOMPARE(sizes.size(), 1);
        // "own" counts once, because the loop is not entered. "shared" counts at c and again at
        // b/copy.
        QCOMPARE(sizes[0]["size"].toInteger(), own + 2 * shared);
    }

    // A folder with a file system mounted on it: check foresees what remove then meets.
    void checkForeseesAMountPoint() {
        TreeBuilder tree;
        const QString item = tree.folder("Users/u/Library/Caches/com.acme.writer");
        const QString source = tree.file("source/data", "keep");
        // $1 is the folder to mount, $2 the item, $3 the program and $4 the root. check runs first
        // and remove second on the same mount, so both judge the same state. The echo keeps their
        // outputs on separate lines, and the exit status is that of remove.
        const std::optional<CliRun> run = runWithOwnMounts(
            "mount --bind \"$1\" \"$2\" || exit 77; \"$3\" --json --root \"$4\" --home "
            "\"$4/Users/u\" check \"$2\"; echo; exec \"$3\" --json --root \"$4\" --home "
            "\"$4/Users/u\" remove --yes --no-admin --permanent \"$2\"",
            {tree.path("source"), item, QStringLiteral(ORNIVEX_CLI_PATH), tree.root()});
        if (!run)
            QSKIP("this machine allows no bind mounts in a mount namespace of a test's own");
        QCOMPARE(run->status, 1);
        // check prints an array and remove an object, so the first "]" at a line's end marks where
        // the first document stops. Adding 2 puts the cut behind the bracket and its newline.
        const qsizetype split = run->out.indexOf("]\n") + 2;
        const QJsonObject verdict =
            QJsonDocument::fromJson(run->out.left(split)).array()[0].toObject();
        const QJsonObject report = QJsonDocument::fromJson(run->out.mid(split)).object();
        QCOMPARE(verdict["verdict"].toString(), QString("refused"));
        // The reason remove gives has to be word for word the one check had foretold.
        QCOMPARE(report["failed"].toArray(),
                 (QJsonArray{QJsonObject{{"path", item}, {"reason", verdict["reason"]}}}));
        // The file behind the mount is the real one, so a removal that went through the mount
        // point would have deleted it.
        QVERIFY(QFile::exists(source));
    }

    // A path is the application only when it is a bundle: a cache folder named like one is
    // not reached through a linked location; and the system's own bundles are never removed.
    void removeTreatsOnlyBundlesAsApplications() {
        TreeBuilder tree;
        const QString victim = tree.file("elsewhere/com.example.app/keep", "keep");
        tree.folder("Users/u/Library");
        // The whole Caches location is a link to another folder, so the path below it looks
        // ordinary but ends up in "elsewhere".
        tree.link("Users/u/Library/Caches", tree.path("elsewhere"));
        const QString notes = tree.path("Applications/Notes.app");
        tree.bundle("Applications/Notes.app", {{"CFBundleIdentifier", "com.apple.Notes"}});
        // Ends in .app but holds none of a bundle's contents, so it has to be judged by the rules
        // for leftovers and not by those for applications.
        const QString cache = tree.path("Users/u/Library/Caches/com.example.app");

        const CliRun run = runCli({"--root", tree.root(), "--home", tree.path("Users/u"), "remove",
                                   "--yes", "--no-admin", cache, notes});

        QCOMPARE(run.status, 1);
        // Each failure is one line with the word "failed", the path and the reason, separated by
        // tabs.
        QVERIFY2(run.out.contains("failed\t" + cache.toUtf8() +
                                  "\tBlocked by safety rules: path leads elsewhere through a "
                                  "symbolic link"),
                 run.out.constData());
        QVERIFY2(run.out.contains("failed\t" + notes.toUtf8() +
                                  "\tBlocked by safety rules: the application belongs to the "
                                  "system or to Ornivex"),
                 run.out.constData());
        // Looked up through its real location, to show that nothing was deleted behind the link.
        QVERIFY(QFile::exists(victim));
        QVERIFY(QFile::exists(notes + "/Contents/Info.plist"));
    }

    // Crosses both output forms with both ways of removing. An empty mode stands for the default,
    // the Trash.
    void removeRemovesExactlyTheNamedPaths_data() {
        QTest::addColumn<bool>("json");
        QTest::addColumn<QString>("mode");
        QTest::newRow("plain, trash") << false << "";
        QTest::newRow("plain, permanent") << false << "--permanent";
        QTest::newRow("JSON, trash") << true << "";
        QTest::newRow("JSON, permanent") << true << "--permanent";
    }
    void removeRemovesExactlyTheNamedPaths() {
        QFETCH(bool, json);
        QFETCH(QString, mode);
        TreeBuilder tree;
        // The folder is what is named for removal; this file inside gives it a size to report.
        const QString item = tree.fileOfSize("Users/u/Library/Caches/com.acme.writer/data", 20'000);
        const QString folder = tree.path("Users/u/Library/Caches/com.acme.writer");
        const QString refused = tree.file("Users/u/Documents/notes.txt", "keep");
        // Measured now, because the file is gone when the report is compared.
        const qint64 size = allocatedBytesOf(item);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points to another folder of the tree, yet the Trash checked below is the one under the
        // given Home folder.
        environment.insert("XDG_DATA_HOME", tree.folder("data"));
        QStringList arguments{"--root", tree.root(), "--home", tree.path("Users/u")};
        if (json)
            arguments.append("--json");
        arguments += QStringList{"remove", "--yes", "--no-admin"};
        if (!mode.isEmpty())
            arguments.append(mode);

        const CliRun run = runCli(arguments + QStringList{folder, refused}, environment);

        // One path was removed and the other refused. The refusal decides the status but does not
        // stop the rest.
        QCOMPARE(run.status, 1);
        QVERIFY(!QFile::exists(folder));
        QVERIFY(QFile::exists(refused));
        const QString reason = "Blocked by safety rules: outside the locations Ornivex manages";
        const bool toTrash = mode.isEmpty();
        // Nothing but the folder itself may arrive in the Trash, and with --permanent the listing
        // has to be empty.
        QCOMPARE(QDir(tree.path("Users/u/.local/share/Trash/files"))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 toTrash ? QStringList{"com.acme.writer"} : QStringList{});
        const QString trashed = tree.path("Users/u/.local/share/Trash/files/com.acme.writer");
        if (!json) {
            // A line for a trashed item carries its new place as a third field, which a permanent
            // removal leaves out. The summary counts just the removed bytes as freed.
            QCOMPARE(QString::fromUtf8(run.out),
                     "removed\t" + folder + (toTrash ? "\t" + trashed : QString()) + "\nfailed\t" +
                         refused + "\t" + reason + "\n1 item removed, 1 failure, " +
                         ByteCount::text(size) + " freed\n");
            return;
        }
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        // The refused path comes first here although it was named second. Both entries carry the
        // same keys, with null where a value does not apply, such as the reason of a successful
        // removal.
        QCOMPARE(report["items"].toArray(),
                 (QJsonArray{QJsonObject{{"path", refused},
                                         {"size", allocatedBytesOf(refused)},
                                         {"category", "caches"},
                                         {"outcome", "failed"},
                                         {"reason", reason},
                                         {"trashPath", QJsonValue::Null}},
                             QJsonObject{{"path", folder},
                                         {"size", size},
                                         {"category", "caches"},
                                         {"outcome", "removed"},
                                         {"reason", QJsonValue::Null},
                                         {"trashPath",
                                          toTrash ? QJsonValue(trashed) : QJsonValue::Null}}}));
        QCOMPARE(report["removed"].toArray(), QJsonArray{folder});
        QCOMPARE(report["failed"].toArray(),
                 (QJsonArray{QJsonObject{{"path", refused}, {"reason", reason}}}));
        // Equals the size of the removed file alone; the refused one is listed with its size above
        // but adds nothing here.
        QCOMPARE(report["freedBytes"].toInteger(), size);
    }

    // Without --yes the command needs an answer, and the pipe that runCli gives it is no terminal
    // and holds no input. It has to stop with status 2 and leave the file alone.
    void removeAsksFirst() {
        TreeBuilder tree;
        const QString item = tree.file("Users/u/Library/Caches/com.acme.writer", "x");
        const CliRun run = runCli(
            {"--root", tree.root(), "--home", tree.path("Users/u"), "remove", "--no-admin", item});
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(QFile::exists(item));
    }

    // The bytes 0xff and a lone continuation byte name files no Qt string could name again.
    void argumentsThatAreNotUtf8AreRefused_data() {
        QTest::addColumn<QString>("command");
        // "remove --yes" is one row, so that the refusal is seen to come from the argument and not
        // from a missing confirmation.
        for (const char* command : {"check", "size", "remove --yes", "scan", "admin-script"})
            QTest::newRow(command) << QString(command);
    }
    void argumentsThatAreNotUtf8AreRefused() {
        QFETCH(QString, command);
        TreeBuilder tree;
        // The same name in valid UTF-8. It shows that the broken spelling is not silently mapped
        // to a file that exists.
        const QString named = tree.file("Users/u/Library/Caches/caf\xc3\xa9", "x");
        QProcess process;
        // QProcess encodes its arguments from QString, so a broken byte has to be made by the
        // shell: octal 351 is 0xE9, which cannot end a UTF-8 text. The command is pasted in
        // without quotes, so "remove --yes" becomes two words. $0 is the program and $1 the
        // folder.
        process.start("/bin/sh", {"-c", "exec \"$0\" " + command + " \"$1/$(printf 'caf\\351')\"",
                                  ORNIVEX_CLI_PATH, tree.path("Users/u/Library/Caches")});
        QVERIFY(process.waitForFinished(20'000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardOutput().isEmpty());
        QVERIFY(process.readAllStandardError().contains("UTF-8"));
        QVERIFY(QFile::exists(named));
    }

    void optionsMayFollowTheCommand() {
        TreeBuilder tree;
        tree.bundle("Applications/Writer.app", {{"CFBundleIdentifier", "com.acme.writer"}});
        tree.fileOfSize("Users/u/Library/Caches/com.acme.writer/cache.db", 5000);
        const QStringList root{"--root", tree.root()};
        const QStringList home{"--home", tree.path("Users/u")};
        // The usual order, options before the command, gives the output that the other orders have
        // to match.
        const CliRun before = runCli(root + home + QStringList{"--json", "scan", "Writer"});
        QCOMPARE(before.status, 0);
        QVERIFY(QJsonDocument::fromJson(before.out).isObject());
        // Options stand between the command and its argument, around them, or behind them, with
        // --root and --home in either order.
        for (const QStringList& arguments :
             {QStringList{"scan", "--json", "Writer"} + root + home,
              root + QStringList{"scan", "Writer"} + home + QStringList{"--json"},
              QStringList{"scan", "Writer", "--json"} + home + root}) {
            const CliRun after = runCli(arguments);
            QCOMPARE(after.status, 0);
            // Compared byte for byte, so the placement of an option cannot change even the
            // formatting.
            QCOMPARE(after.out, before.out);
        }
        const CliRun apps = runCli(QStringList{"apps", "--json"} + root + home);
        QCOMPARE(QJsonDocument::fromJson(apps.out).array().size(), 1);
        // The root "/" is accepted without --home, unlike another root. Status 1 shows that the
        // path was judged and refused, not that the options were rejected.
        QCOMPARE(runCli({"--root", "/", "--json", "check", "/Users/u/x"}).status, 1);
    }

    void onlyOptionsBeforeTheEndOfOptionsAreRead() {
        // Before "--" the word is the option: it prints the help and succeeds, although check was
        // given no path.
        const CliRun help = runCli({"check", "--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Usage:"));
        // After "--" the word is a path, judged as written: a relative one is refused.
        const CliRun path = runCli({"--home", "/tmp", "check", "--", "--help", "-h"});
        QCOMPARE(path.status, 1);
        // Two words after "--", so two verdicts, one on each line.
        QCOMPARE(path.out.count('\n'), 2);
        QVERIFY2(path.out.contains("\t--help\n") && path.out.contains("\t-h\n"),
                 path.out.constData());
        // A root other than the system's own needs a Home folder to go with it, and the message
        // has to name the absent option.
        const CliRun mixed = runCli({"--root", "/tmp", "apps"});
        QVERIFY2(mixed.err.contains("--home"), mixed.err.constData());
    }

    // What a script relies on: failed writes fail, a field never splits a line, "--name=value"
    // reads as "--name value", a missing path has no size, and one name of two bundles
    // names neither.
    void scriptsCanRelyOnTheOutput() {
        TreeBuilder tree;
        // A newline and an escape character inside a file name, either of which could break a
        // listing that is read line by line or shown on a terminal.
        tree.bundle("Applications/Two\nLines\x1b[31m.app",
                    {{"CFBundleIdentifier", "com.acme.two"}});
        tree.bundle("Applications/Writer.app", {{"CFBundleIdentifier", "com.acme.writer"}});
        // The same name as the bundle above but another identifier, for the question of which one
        // "Writer" means.
        tree.bundle("Users/u/Applications/Writer.app",
                    {{"CFBundleIdentifier", "com.acme.writer2"}});
        // Both options in the joined form, name and value in one word, unlike in the other tests.
        const QStringList where{"--root=" + tree.root(), "--home=" + tree.path("Users/u")};

        const CliRun apps = runCli(where + QStringList{"apps"});
        QCOMPARE(apps.status, 0);
        // Three bundles, three lines: the newline in the first name must not add a fourth.
        QCOMPARE(apps.out.count('\n'), 3);
        // The control characters are printed as visible text, a backslash with n and a backslash
        // with x1b.
        QVERIFY2(apps.out.startsWith("Two\\nLines\\x1b[31m\tcom.acme.two\t"), apps.out.constData());

        QProcess full;
        // Each write to /dev/full fails as if the disk were full. The shell sets up the
        // redirection and then turns into the program, so the exit code is the program's own.
        full.start("/bin/sh", {"-c", "exec \"$0\" \"$@\" > /dev/full", ORNIVEX_CLI_PATH, "--root",
                               tree.root(), "--home", tree.path("Users/u"), "apps"});
        QVERIFY(full.waitForFinished(20'000));
        QCOMPARE(full.exitCode(), 1);
        QVERIFY(full.readAllStandardError().contains("standard output"));

        const CliRun missing =
            runCli({"--json", "size", tree.path("Applications"), tree.path("missing")});
        QCOMPARE(missing.status, 1);
        // The path that exists is still measured and printed; the other appears just on the error
        // stream and in the status.
        QCOMPARE(QJsonDocument::fromJson(missing.out).array().size(), 1);
        QVERIFY(missing.err.contains("not found"));

        const CliRun twice = runCli(where + QStringList{"scan", "--no-sizes", "Writer"});
        QCOMPARE(twice.status, 2);
        QVERIFY(twice.out.isEmpty());
        // The message lists each candidate with its path and identifier, which gives the user what
        // is needed to ask again without doubt.
        QVERIFY2(twice.err.contains(tree.path("Applications/Writer.app").toUtf8() +
                                    "  com.acme.writer") &&
                     twice.err.contains(tree.path("Users/u/Applications/Writer.app").toUtf8() +
                                        "  com.acme.writer2"),
                 twice.err.constData());
        // The identifier settles what the name could not.
        const CliRun byIdentifier =
            runCli(where + QStringList{"--json", "scan", "--no-sizes", "com.acme.writer2"});
        QCOMPARE(byIdentifier.status, 0);
        QCOMPARE(QJsonDocument::fromJson(byIdentifier.out)["app"]["path"].toString(),
                 tree.path("Users/u/Applications/Writer.app"));

        // Each command's own help names every option it takes.
        const CliRun scanHelp = runCli({"scan", "--help"});
        QCOMPARE(scanHelp.status, 0);
        // Options of the command itself and the general ones alike, while another command's name
        // must be absent.
        for (const char* option : {"--no-sizes", "--exact", "--all", "--root", "--json"})
            QVERIFY2(scanHelp.out.contains(option), option);
        QVERIFY(!scanHelp.out.contains("admin-script"));

        const CliRun version = runCli({"--version"});
        QCOMPARE(version.status, 0);
        QVERIFY2(version.out.startsWith("ornivex-cli ") && version.out.count('\n') == 1,
                 version.out.constData());

        const CliRun script = runCli({"--json", "--home", "/Users/u", "admin-script", "--macos",
                                      "--permanent", "/Library/Caches/x"});
        // As JSON the command is stored as one string beside its kind, without the newline that
        // ends the plain form.
        QCOMPARE(QJsonDocument::fromJson(script.out).object(),
                 (QJsonObject{{"kind", "shell"},
                              {"command", "/bin/rm -rf -- '/Library/Caches/x'; true"}}));
    }

    // Each row is a request that has to be turned down before any work is done. Several differ
    // from a valid one in a single detail, such as an empty value or a word too many.
    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList();
        QTest::newRow("unknown command") << QStringList{"frob"};
        QTest::newRow("unknown option") << QStringList{"--frob", "apps"};
        QTest::newRow("missing value") << QStringList{"--root"};
        QTest::newRow("extra argument") << QStringList{"apps", "more"};
        QTest::newRow("scan without application") << QStringList{"scan"};
        QTest::newRow("scan with unknown option") << QStringList{"scan", "--sizes", "X"};
        QTest::newRow("scan of all and one") << QStringList{"scan", "--all", "X"};
        QTest::newRow("size without path") << QStringList{"size"};
        QTest::newRow("locations with an argument") << QStringList{"locations", "x"};
        QTest::newRow("check without path") << QStringList{"check"};
        // The option stands last, so there is no word left that could serve as its value.
        QTest::newRow("stamp without value") << QStringList{"admin-script", "/x", "--stamp"};
        QTest::newRow("empty root") << QStringList{"--root", "", "--home", "/tmp", "apps"};
        QTest::newRow("empty stamp") << QStringList{"admin-script", "--stamp", "", "/x"};
        QTest::newRow("root without home") << QStringList{"--root", "/tmp", "apps"};
        QTest::newRow("option of another command") << QStringList{"apps", "--no-sizes"};
        // After "--" the word is an ordinary argument, and apps takes none, so no help is printed.
        QTest::newRow("help after the end of options") << QStringList{"apps", "--", "--help"};
        QTest::newRow("a root that is no folder")
            << QStringList{"--root", "/nonexistent", "--home", "/nonexistent/u", "apps"};
        QTest::newRow("a Home folder that is no folder")
            << QStringList{"--home", "/nonexistent", "check", "/x"};
        QTest::newRow("a value for a flag") << QStringList{"--json=yes", "apps"};
        QTest::newRow("two macOS forms")
            << QStringList{"admin-script", "--macos", "--applescript", "/x"};
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        const CliRun run = runCli(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        // Exactly one line of explanation, so a mistake does not bury its reason under the full
        // help.
        QCOMPARE(run.err.count('\n'), 1);
    }
};

QTEST_MAIN(CliTest)
#include "cli_test.moc"
