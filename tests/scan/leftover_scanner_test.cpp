/*
 * Runs whole scans over a temporary folder tree laid out like a disk, with a Home folder, a system
 * Library and an Applications folder. Each test creates files, describes the application as an
 * AppIdentity, and passes it to the scanner with the other installed applications. The results are
 * mostly compared as text lines giving path, category, kind of match and notes such as "system" or
 * "shared with". Because whole lists are compared, a missing entry, an extra one or a changed
 * order fails the test.
 */
#include "scan/disk_size.h"
#include "scan/leftover_scanner.h"
#include "support/leftover_lines.h"
#include "support/tree_builder.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString home = u"Users/u"_s;
const QString userLibrary = u"Users/u/Library/"_s;

// The application under scan: bundle in the system's Applications folder, one helper.
AppIdentity writer(const TreeBuilder& tree,
                   const QString& bundle = u"Applications/Acme Writer.app"_s) {
    // The names are in lower case while the files made below use mixed case. The fifth value is
    // the only one that fits the crash report named acmewriter_2024-05-01-101010_host.ips.
    return {"Acme Writer",
            "com.acme.writer",
            {"com.acme.writer-login"},
            {"acme writer", "writer studio"},
            "acmewriter",
            tree.path(bundle)};
}

// Without an identifier the application can claim files by name only. Its bundle path is not part
// of the temporary tree.
AppIdentity other(const QString& displayName, const QList<QString>& names,
                  const std::optional<QString>& bundleID = std::nullopt) {
    return {displayName, bundleID,     {},
            names,       std::nullopt, "/Applications/" + displayName + ".app"};
}

// Home and root are both given as paths in the temporary tree, so the expected lines can be
// written relative to it.
LeftoverScanner scanner(const TreeBuilder& tree) {
    return LeftoverScanner(Places::at(FilePath(tree.path(home)), FilePath(tree.root())));
}

QVariantMap launching(const QString& program) {
    return {{"Label", "x"}, {"Program", program}};
}

} // namespace

class LeftoverScannerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Files that must be found are mixed with near misses that must not be. Anything created here
    // and absent from the expected list is a deliberate negative case, so a new file needs either
    // a line below or a reason to be left out.
    void findsEveryKindOfLeftoverInTableOrder() {
        TreeBuilder tree;
        const AppIdentity identity = writer(tree);
        const QString inside = identity.bundlePath + "/Contents/MacOS/acmewriter";
        tree.file("Applications/Acme Writer.app/Contents/MacOS/acmewriter");

        const QString support = userLibrary + "Application Support/";
        // A vendor folder and its child are read together: Acme and Writer give "acme writer", one
        // of the names. Acme/Other gives no such name and stays out.
        tree.folder(support + "Acme/Writer");
        tree.folder(support + "Acme/Other");
        tree.file(support + "Acme/.DS_Store");
        // Both files lie in CrashReporter but are reported differently. The plist matches by
        // identifier and stays under appSupport, while the .ips file is a crash report and is
        // listed under logs.
        tree.file(support + "CrashReporter/com.acme.writer.plist");
        tree.file(support + "CrashReporter/Writer Studio_2024-01-01-101010.ips");
        // The identifier matches, but it sits two folders below Application Support, which is
        // deeper than the scan is expected to look.
        tree.folder(support + "Unrelated/Deeper/com.acme.writer");

        const QString caches = userLibrary + "Caches/";
        // A leading full stop does not hide a file from the scan; this one is found by identifier,
        // unlike .DS_Store beside it.
        tree.file(caches + ".com.acme.writer");
        tree.file(caches + ".DS_Store");
        tree.folder(caches + "Writer Studio");
        tree.folder(caches + "com.acme.writer");
        // The identifier is followed by a hyphen, so this is not a match for com.acme.writer
        // itself. It is found as the helper com.acme.writer-login.
        tree.folder(caches + "com.acme.writer-login");

        tree.file(userLibrary + "Preferences/Acme Writer.plist");
        tree.file(userLibrary + "Preferences/com.acme.writer.plist");
        tree.file(userLibrary + "Preferences/ByHost/com.acme.writer.0A1B2C.plist");
        // In Containers a name is not enough: this folder is not reported, while the one named by
        // identifier is.
        tree.folder(userLibrary + "Containers/Acme Writer");
        tree.folder(userLibrary + "Containers/com.acme.writer");
        tree.file(userLibrary + "Logs/DiagnosticReports/acmewriter_2024-05-01-101010_host.ips");

        const QString agents = userLibrary + "LaunchAgents/";
        // The extension in capitals and the binary format must both be accepted. Nothing in the
        // file's name points to the application, so only the program it launches gives it away.
        tree.plist(agents + "BINARY.PLIST", launching(inside), PropertyList::Format::binary);
        // The name fits the helper as well, but the expected kind is launchTarget, so what the
        // file launches ranks above a helper match.
        tree.plist(agents + "com.acme.writer-login.plist", launching(inside));
        // This file also launches a program in the bundle, yet it is reported as bundleID: a match
        // on the application's own identifier ranks above the launch target.
        tree.plist(agents + "com.acme.writer.agent.plist", launching(inside));
        // The name belongs to Zeta, which is among the other applications, but the program is
        // inside this bundle. It is reported as a launch target, with no note that it is shared.
        tree.plist(agents + "com.zeta.app.sync.plist",
                   {{"ProgramArguments", QVariantList{inside, "--sync"}}});
        // From here to number.plist none may be reported: a list cut off in the middle, the
        // program as data, the program as an array, arguments that are not all strings, and a
        // number for the program.
        tree.file(agents + "corrupt.plist", "<?xml version=\"1.0\"?><plist><dict><key>Program");
        tree.plist(agents + "data.plist", {{"Program", inside.toUtf8()}});
        tree.plist(agents + "listed.plist", {{"Program", QVariantList{inside}}});
        tree.plist(agents + "mixed.plist", {{"ProgramArguments", QVariantList{inside, 5}}});
        // The bundle's path is a plain prefix of this one, but "Acme Writer.app.old" is another
        // folder. Comparing without the slash after the bundle would report it wrongly.
        tree.plist(agents + "neighbour.plist", launching(identity.bundlePath + ".old/x"));
        tree.plist(agents + "notes.txt", launching(inside));
        tree.plist(agents + "number.plist",
                   {{"Program", 42}, {"ProgramArguments", QVariantList{"/usr/bin/true"}}});

        // The system Library follows narrower rules than the user's. The vendor folder is found
        // under Application Support, but not under Caches, and the preference file named only
        // after the application is left out although its twin in the Home folder is reported.
        tree.folder("Library/Application Support/Acme/Writer");
        tree.folder("Library/Caches/Acme/Writer");
        tree.file("Library/Preferences/Acme Writer.plist");
        tree.file("Library/Preferences/com.acme.writer.plist");
        // The program launched is outside the bundle, so this daemon is found through its file
        // name alone.
        tree.plist("Library/LaunchDaemons/com.acme.writer.daemon.plist", launching("/usr/bin/x"));
        tree.file("private/var/db/receipts/com.acme.writer.pkg.bom");

        // Writer Beta and Gamma share the name "writer studio" and must both be named, in this
        // order, on the lines that match by it. Zeta shares nothing and appears on no line.
        const QList<AppIdentity> others{other("Writer Beta", {"writer studio"}),
                                        other("Zeta", {"zeta"}, "com.zeta.app"),
                                        other("Gamma", {"gamma", "writer studio"})};
        const QList<Leftover> found =
            scanner(tree).scan(identity, others, {.includeBundle = true, .computeSizes = false});
        // Folders come in the scanner's own order, user before system, and entries within a folder
        // by character code: ".com.acme.writer", then "Writer Studio", then "com.acme.writer". The
        // ByHost file follows the other preferences because that folder is listed separately.
        QCOMPARE(leftoverLines(found, tree),
                 (QStringList{
                     "Applications/Acme Writer.app | application | bundleID | system",
                     "Users/u/Library/Application Support/Acme/Writer | appSupport | name",
                     "Users/u/Library/Application Support/CrashReporter/com.acme.writer.plist | "
                     "appSupport | bundleID",
                     "Users/u/Library/Application Support/CrashReporter/"
                     "Writer Studio_2024-01-01-101010.ips | logs | name | shared with Writer Beta, "
                     "Gamma",
                     "Users/u/Library/Caches/.com.acme.writer | caches | bundleID",
                     "Users/u/Library/Caches/Writer Studio | caches | name | shared with Writer "
                     "Beta, Gamma",
                     "Users/u/Library/Caches/com.acme.writer | caches | bundleID",
                     "Users/u/Library/Caches/com.acme.writer-login | caches | helper",
                     "Users/u/Library/Preferences/Acme Writer.plist | preferences | name",
                     "Users/u/Library/Preferences/com.acme.writer.plist | preferences | bundleID",
                     "Users/u/Library/Preferences/ByHost/com.acme.writer.0A1B2C.plist | "
                     "preferences | bundleID",
                     "Users/u/Library/Containers/com.acme.writer | containers | bundleID",
                     "Users/u/Library/Logs/DiagnosticReports/acmewriter_2024-05-01-101010_host.ips "
                     "| logs | name",
                     "Users/u/Library/LaunchAgents/BINARY.PLIST | launchItems | launchTarget",
                     "Users/u/Library/LaunchAgents/com.acme.writer-login.plist | launchItems | "
                     "launchTarget",
                     "Users/u/Library/LaunchAgents/com.acme.writer.agent.plist | launchItems | "
                     "bundleID",
                     "Users/u/Library/LaunchAgents/com.zeta.app.sync.plist | launchItems | "
                     "launchTarget",
                     "Library/Application Support/Acme/Writer | appSupport | name | system",
                     "Library/Preferences/com.acme.writer.plist | preferences | bundleID | system",
                     "Library/LaunchDaemons/com.acme.writer.daemon.plist | launchItems | bundleID "
                     "| system",
                     "private/var/db/receipts/com.acme.writer.pkg.bom | receipts | bundleID | "
                     "system",
                 }));
    }

    void childrenOfNestedFolders_data() {
        QTest::addColumn<QString>("child");
        QTest::addColumn<QStringList>("otherNames");
        QTest::addColumn<QString>("otherID");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("isRecommended");
        const QString support = u"Application Support/Acme/Writer"_s;
        // The other application is called like the vendor folder, not like folder and child
        // together, so it has no claim on Acme/Writer.
        QTest::newRow("vendor folder beside the vendor's own application")
            << support << QStringList{"acme"} << QString()
            << "Application Support/Acme/Writer | appSupport | name" << true;
        QTest::newRow("vendor folder another application is named after")
            << support << QStringList{"acme writer"} << QString()
            << "Application Support/Acme/Writer | appSupport | name | shared with Other" << false;
        // The other application has no names here; its equal identifier alone makes the item
        // shared, and a shared item is not recommended.
        QTest::newRow("identifier another copy of the application has")
            << u"Caches/Vendor/com.acme.writer.data"_s << QStringList() << "com.acme.writer"
            << "Caches/Vendor/com.acme.writer.data | caches | bundleID | shared with Other"
            << false;
        // A helper match is not recommended even when no other application claims it.
        QTest::newRow("helper") << u"Caches/Vendor/com.acme.writer-login"_s << QStringList()
                                << QString()
                                << "Caches/Vendor/com.acme.writer-login | caches | helper" << false;
        QTest::newRow("helper installed as an application of its own")
            << u"Caches/Vendor/com.acme.writer-login"_s << QStringList() << "com.acme.writer-login"
            << "Caches/Vendor/com.acme.writer-login | caches | helper | shared with Other" << false;
    }
    void childrenOfNestedFolders() {
        QFETCH(QString, child);
        QFETCH(QStringList, otherNames);
        QFETCH(QString, otherID);
        QFETCH(QString, found);
        QFETCH(bool, isRecommended);
        TreeBuilder tree;
        tree.folder(userLibrary + child);
        // QString cannot express "no identifier" in the table, so an empty one is turned into
        // nullopt here instead of being passed on as an identifier.
        const AppIdentity another =
            other("Other", otherNames,
                  otherID.isEmpty() ? std::nullopt : std::optional<QString>(otherID));
        const QList<Leftover> leftovers = scanner(tree).scan(
            writer(tree), {another}, {.includeBundle = false, .computeSizes = false});
        QCOMPARE(leftoverLines(leftovers, tree), QStringList{"Users/u/Library/" + found});
        QCOMPARE(leftovers.first().isRecommended(), isRecommended);
    }

    void skipsOnlyFinderBookkeeping() {
        TreeBuilder tree;
        for (const QString& name : {u".DS_Store"_s, u".localized"_s, u".hidden"_s})
            tree.file(userLibrary + "Caches/" + name);
        tree.file(userLibrary + "Caches/Vendor/.DS_Store");
        tree.file(userLibrary + "Caches/Vendor/.localized");
        AppIdentity identity = writer(tree);
        // The names are chosen to match each file created above, so a file absent from the result
        // was skipped on purpose and did not merely fail to match. In a vendor folder only
        // .DS_Store is skipped; .localized is skipped directly in Caches but reported inside
        // Vendor.
        identity.names = {".ds_store", ".hidden", ".localized", "vendor .ds_store",
                          "vendor .localized"};
        QCOMPARE(leftoverLines(scanner(tree).scan(identity, {},
                                                  {.includeBundle = false, .computeSizes = false}),
                               tree),
                 (QStringList{"Users/u/Library/Caches/.hidden | caches | name",
                              "Users/u/Library/Caches/Vendor/.localized | caches | name"}));
    }

    void bundleItem_data() {
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("includeBundle");
        QTest::addColumn<QString>("first");
        QTest::newRow("system Applications folder")
            << "Applications/Acme Writer.app" << true << true
            << "Applications/Acme Writer.app | application | bundleID | system";
        QTest::newRow("own Applications folder")
            << "Users/u/Applications/Acme Writer.app" << true << true
            << "Users/u/Applications/Acme Writer.app | application | bundleID";
        // "Users/u2" begins with the same characters as the Home folder "Users/u" but is not
        // inside it, so the bundle counts as a system item.
        QTest::newRow("beside the Home folder")
            << "Users/u2/Acme Writer.app" << true << true
            << "Users/u2/Acme Writer.app | application | bundleID | system";
        QTest::newRow("already removed") << "Applications/Acme Writer.app" << false << true
                                         << "Users/u/Library/Caches/com.acme.writer | caches | "
                                            "bundleID";
        QTest::newRow("not asked for") << "Applications/Acme Writer.app" << true << false
                                       << "Users/u/Library/Caches/com.acme.writer | caches | "
                                          "bundleID";
    }
    void bundleItem() {
        QFETCH(QString, bundle);
        QFETCH(bool, exists);
        QFETCH(bool, includeBundle);
        QFETCH(QString, first);
        TreeBuilder tree;
        if (exists)
            tree.folder(bundle);
        // This item is found in all rows, so the first line shows whether the bundle was put ahead
        // of it or left out.
        tree.folder(userLibrary + "Caches/com.acme.writer");
        const QStringList found = leftoverLines(
            scanner(tree).scan(writer(tree, bundle), {},
                               {.includeBundle = includeBundle, .computeSizes = false}),
            tree);
        QCOMPARE(found.size(), exists && includeBundle ? 2 : 1);
        QCOMPARE(found.first(), first);
    }

    void sizesAreMeasuredOnlyWhenAsked() {
        TreeBuilder tree;
        // The sizes are far apart, so the order checked below holds even though disk usage is
        // rounded up to blocks. The results come as bundle, cache, preferences and container.
        tree.fileOfSize("Applications/Acme Writer.app/Contents/MacOS/acmewriter", 120'000);
        tree.fileOfSize(userLibrary + "Caches/com.acme.writer/a/b", 30'000);
        tree.fileOfSize(userLibrary + "Preferences/com.acme.writer.plist", 700);
        tree.folder(userLibrary + "Containers/com.acme.writer");
        const AppIdentity identity = writer(tree);

        const QList<Leftover> measured =
            scanner(tree).scan(identity, {}, {.includeBundle = true, .computeSizes = true});
        // The empty container must be listed as well; it makes up the fourth item.
        QCOMPARE(measured.size(), 4);
        for (const Leftover& leftover : measured)
            QCOMPARE(leftover.size, DiskSize::of(leftover.url));
        QVERIFY(measured[0].size > measured[1].size && measured[1].size > measured[2].size);
        QVERIFY(measured[2].size > 0);

        const QList<Leftover> unmeasured =
            scanner(tree).scan(identity, {}, {.includeBundle = true, .computeSizes = false});
        // Turning sizes off may change only the sizes: the same items must come back in the same
        // order.
        QCOMPARE(leftoverLines(unmeasured, tree), leftoverLines(measured, tree));
        for (const Leftover& leftover : unmeasured)
            QCOMPARE(leftover.size, 0);
    }

    void namesThatAreNotUtf8AreNeverReported() {
        TreeBuilder tree;
        const QByteArray caches = QFile::encodeName(tree.folder(userLibrary + "Caches")) + '/';
        // Decoded leniently, the first would read as the second, which does not exist; the
        // third is valid and starts with a byte-order mark that must stay part of its name.
        const QList<QByteArray> raw{caches + "com.acme.writer.\xff", caches + "com.acme.writer",
                                    caches + "\xef\xbb\xbf"
                                             "com.acme.writer.plist"};
        // The files are made with system calls because a QString cannot carry the invalid byte FF
        // through to the file name. raw[1] is left out, since it is the name that must not appear.
        for (const QByteArray& path : {raw[0], raw[2]})
            QVERIFY(::close(::open(path.constData(), O_CREAT | O_WRONLY, 0644)) == 0);
        const QList<Leftover> found =
            scanner(tree).scan(writer(tree), {}, {.includeBundle = false, .computeSizes = false});
        ::unlink(raw[0].constData()); // the temporary folder cannot remove what it cannot name
        // The checks come after the unlink because a failing QCOMPARE returns at once and would
        // leave the file behind.
        QCOMPARE(found.size(), 1);
        // Comparing bytes instead of text shows that the three bytes of the mark, EF BB BF, are
        // still at the start of the name.
        QCOMPARE(QFile::encodeName(found.first().url.path()), raw[2]);
    }
};

QTEST_MAIN(LeftoverScannerTest)
#include "leftover_scanner_test.moc"
