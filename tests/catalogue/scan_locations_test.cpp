/*
 * Pins down the table of folders that LeftoverScanner searches: their paths, order, categories and
 * flags. One test states the table row by row and checks it for the real root and for a tree
 * elsewhere. The other checks that untidy spellings of the Home folder and root lead to the same
 * table. Just the paths are computed and compared, so none of the folders has to exist.
 */
#include "scan/leftover_scanner.h"

#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Reduces the locations to their paths, in order, so that two tables can be compared in one step
// and a mismatch shows readable text.
QStringList pathsOf(const QList<ScanLocation>& locations) {
    QStringList paths;
    for (const ScanLocation& location : locations)
        paths.append(location.url.path());
    return paths;
}

} // namespace

class ScanLocationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // `folder` is below the Home folder ("~/...") or below the root ("/..."); `rules` names
    // the flags that are on.
    void everyRowOfTheTable_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("rules");
        // The counter lives in the lambda's own capture, which is why it is mutable. It is raised
        // before use, so the rows are numbered from 1 in the order of the calls, and that order
        // has to be the scanner's own.
        auto add = [row = 0](const QString& folder, const QString& category,
                             const QString& rules) mutable {
            ++row;
            // The number in the row's name keeps the names distinct and shows at once which
            // position of the table failed.
            QTest::addRow("%d %s", row, qPrintable(folder)) << row << folder << category << rules;
        };
        // The first fifteen rows lie below the Home folder and carry no "system" flag; the nine
        // after them lie below the root and all carry it.
        add("~/Library/Application Support", "appSupport", "name nested");
        // A folder inside the one of the row before, listed separately because its files are
        // treated as crash reports and not matched by name.
        add("~/Library/Application Support/CrashReporter", "logs", "crash");
        add("~/Library/Caches", "caches", "name nested");
        add("~/Library/Preferences", "preferences", "name");
        add("~/Library/Preferences/ByHost", "preferences", "");
        add("~/Library/Containers", "containers", "");
        add("~/Library/Group Containers", "containers", "");
        add("~/Library/Application Scripts", "containers", "");
        add("~/Library/Saved Application State", "savedState", "");
        add("~/Library/HTTPStorages", "webData", "");
        add("~/Library/WebKit", "webData", "name");
        add("~/Library/Cookies", "webData", "");
        add("~/Library/Logs", "logs", "name");
        add("~/Library/Logs/DiagnosticReports", "logs", "crash");
        add("~/Library/LaunchAgents", "launchItems", "launch");
        add("/Library/Application Support", "appSupport", "name nested system");
        // Not nested, unlike the Caches folder below Home: the two rows differ in more than the
        // system flag.
        add("/Library/Caches", "caches", "name system");
        add("/Library/Preferences", "preferences", "system");
        add("/Library/Logs", "logs", "name system");
        add("/Library/Logs/DiagnosticReports", "logs", "crash system");
        add("/Library/LaunchAgents", "launchItems", "launch system");
        add("/Library/LaunchDaemons", "launchItems", "launch system");
        add("/Library/PrivilegedHelperTools", "launchItems", "system");
        add("/private/var/db/receipts", "receipts", "system");
    }
    void everyRowOfTheTable() {
        QFETCH(int, row);
        QFETCH(QString, folder);
        QFETCH(QString, category);
        QFETCH(QString, rules);
        // An empty rule text gives an empty list, so a row with "" expects all five flags to be
        // off.
        const QStringList on = rules.split(u' ', Qt::SkipEmptyParts);
        // The real root, and a prepared tree standing in for it.
        for (const auto& [home, root] : {std::pair(u"/Users/user1"_s, u"/"_s),
                                         std::pair(u"/srv/demo/Users/u"_s, u"/srv/demo"_s)}) {
            const QList<ScanLocation> locations =
                LeftoverScanner(Places::at(FilePath(home), FilePath(root))).locations();
            // Guards the index on the next line and catches a location added to the scanner but
            // not to this table.
            QCOMPARE(locations.size(), 24);
            const ScanLocation& location = locations[row - 1];
            // For the root "/" the base is empty, as "/" plus "/Library" would give "//Library".
            // With root /srv/demo, row 16 becomes /srv/demo/Library/Application Support and row 1
            // becomes /srv/demo/Users/u/Library/Application Support.
            const QString base = folder.startsWith(u'~') ? home : root == u"/" ? QString() : root;
            // Drops the "~", so that the rest starts with its slash and can be appended to the
            // base directly.
            QCOMPARE(location.url.path(), base + folder.mid(folder.startsWith(u'~') ? 1 : 0));
            QCOMPARE(rawValue(location.category), category);
            QCOMPARE(location.allowsNameMatch, on.contains(u"name"));
            QCOMPARE(location.crashReports, on.contains(u"crash"));
            QCOMPARE(location.launchPlists, on.contains(u"launch"));
            QCOMPARE(location.nested, on.contains(u"nested"));
            QCOMPARE(location.isSystem, on.contains(u"system"));
        }
    }

    // Each row spells /Users/user1 and "/" in another way; for instance "/private/.." leads back
    // to the root, and "//" shrinks to a single slash.
    void homeAndRootAreStandardised_data() {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("root");
        QTest::newRow("trailing /.") << "/Users/user1/."
                                     << "/.";
        QTest::newRow("trailing ..") << "/Users/user1/Desktop/.."
                                     << "/private/..";
        QTest::newRow("repeated separators") << "/Users//user1/"
                                             << "//";
    }
    void homeAndRootAreStandardised() {
        QFETCH(QString, home);
        QFETCH(QString, root);
        const LeftoverScanner scanner{Places::at(FilePath(home), FilePath(root))};
        QCOMPARE(scanner.home().path(), u"/Users/user1"_s);
        QCOMPARE(scanner.root().path(), u"/"_s);
        const QList<ScanLocation> locations = scanner.locations();
        // Comparing with a scanner built from the tidy spellings covers the whole table, not just
        // the two accessors above.
        QCOMPARE(pathsOf(locations),
                 pathsOf(LeftoverScanner(Places::at(FilePath(u"/Users/user1"_s), FilePath(u"/"_s)))
                             .locations()));
        // Two absolute samples, one below Home and the last one below the root, so that the
        // comparison above cannot pass with both sides wrong in the same way. Indexes start at 0
        // here, so these are rows 2 and 24.
        QCOMPARE(locations[1].url.path(),
                 u"/Users/user1/Library/Application Support/CrashReporter"_s);
        QCOMPARE(locations[23].url.path(), u"/private/var/db/receipts"_s);
    }
};

QTEST_MAIN(ScanLocationsTest)
#include "scan_locations_test.moc"
