/*
 * Compares a single pass over all listed applications with a separate scan of each one. A demo
 * tree is written to a temporary folder, its applications are loaded once, and both ways of
 * scanning get the same list, places and search mode. The table repeats this for exact and related
 * matching and for a larger tree.
 */
#include "demo_tree.h"
#include "model/app_selection.h"
#include "model/load_app_list.h"
#include "model/scan_catalogue.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString describe(const Leftover& item) {
    return u"%1 %2 %3 [%4] %5"_s.arg(item.id(), rawValue(item.match), QString::number(item.size),
                                     item.sharedWith.join(u", "),
                                     item.isSystemLocation ? u"system"_s : u"user"_s);
}

// Serves the failure message: a differing line shows which item and which value went wrong.
QStringList described(const QList<Leftover>& items) {
    QStringList lines;
    for (const Leftover& item : items)
        lines.append(describe(item));
    return lines;
}

} // namespace

// The pass must never be a second opinion: for every application it must give exactly what
// that application's own scan gives, the order of items and every field included.
class ScanCatalogueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void givesEveryApplicationWhatItsOwnScanGives_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<LeftoverSearch>("search");
        QTest::newRow("exact") << 2 << LeftoverSearch::exact;
        QTest::newRow("related") << 2 << LeftoverSearch::withRelated;
        QTest::newRow("related, scale 3") << 3 << LeftoverSearch::withRelated;
    }
    void givesEveryApplicationWhatItsOwnScanGives() {
        QFETCH(int, scale);
        QFETCH(LeftoverSearch, search);
        QTemporaryDir dir;
        const DemoTree::Result written = DemoTree::write(dir.path() + u"/tree"_s, scale);
        QCOMPARE(written.outcome, DemoTree::Outcome::written);
        const FilePath root(written.root);
        const Places places = Places::at(root.appending(u"Users/demo"_s), root);
        const QList<AppInfo> listed = loadAppList(places, {}, std::nullopt);
        // With an empty list the loop below would compare nothing and still pass.
        QVERIFY2(listed.size() > 10, qPrintable(QString::number(listed.size())));

        const QList<AppScan> all = scanCatalogue(listed, places, true, search);
        QCOMPARE(all.size(), listed.size());
        qsizetype shared = 0;
        // Results are paired by position, so the pass has to return its scans in the order of the
        // list.
        for (qsizetype index = 0; index < listed.size(); ++index) {
            const AppInfo& app = listed[index];
            const AppScan alone = scanApp(app, otherApps(listed, app), places, {.search = search});
            QCOMPARE(all[index].identity, alone.identity);
            QCOMPARE(described(all[index].items), described(alone.items));
            // Covers the fields the text leaves out, such as the category.
            QCOMPARE(all[index].items, alone.items);
            // Counts the items shared with another application over the whole list, for the check
            // after the loop.
            for (const Leftover& item : alone.items)
                shared += item.sharedWith.isEmpty() ? 0 : 1;
        }
        // The tree must exercise the comparison with other applications, not only the rules.
        QVERIFY(shared > 0);
    }
};

QTEST_MAIN(ScanCatalogueTest)
#include "scan_catalogue_test.moc"
