/*
 * Checks the scan of one selected application against the others installed beside it, with
 * emphasis on the helpers embedded in its bundle. Bundles and cache folders are created in a
 * temporary tree, read back as application records, and scanned without measuring sizes. The
 * resulting items are compared as text lines that give path, category, kind of match and sharing.
 */
#include "catalogue/app_discovery.h"
#include "model/scan_app.h"
#include "support/app_fixtures.h"
#include "support/leftover_lines.h"
#include "support/tree_builder.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString caches = u"Users/u/Library/Caches/"_s;

AppInfo appAt(const QString& bundle) {
    const std::optional<AppInfo> app = AppDiscovery::info(FilePath(bundle));
    // A bundle that cannot be read means the tree was set up wrongly, so the program ends here
    // before the empty optional is dereferenced.
    if (!app)
        qFatal("no application at %s", qPrintable(bundle));
    return *app;
}

AppScan scanned(const TreeBuilder& tree, const AppInfo& selected, const QList<AppInfo>& others) {
    return scanApp(selected, others,
                   Places::at(FilePath(tree.path("Users/u")), FilePath(tree.root())),
                   {.computeSizes = false});
}

} // namespace

class ScanAppTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyTheSelectedApplicationBringsItsHelpers() {
        TreeBuilder tree;
        // The file is called Acme Writer but CFBundleName is Writer; that name matches the Writer
        // cache and collides with the namesake below.
        const AppInfo writer = appAt(
            tree.bundle("Applications/Acme Writer.app",
                        {{"CFBundleIdentifier", "com.acme.writer"}, {"CFBundleName", "Writer"}}));
        tree.bundle("Applications/Acme Writer.app/Contents/Library/LoginItems/Login.app",
                    identified("com.acme.writer-login"));
        tree.bundle("Applications/Acme Writer.app/Contents/XPCServices/Sync.xpc",
                    identified("com.acme.sync"));
        // Embeds the same helper: were it matched with its helpers, it would share the
        // helper's leftover.
        const AppInfo notes =
            appAt(tree.bundle("Applications/Acme Notes.app", identified("com.acme.notes")));
        tree.bundle("Applications/Acme Notes.app/Contents/XPCServices/Sync.xpc",
                    identified("com.acme.sync"));
        const AppInfo namesake = appAt(tree.bundle("Applications/Writer.app"));
        for (const QString& name :
             {u"Writer"_s, u"com.acme.notes"_s, u"com.acme.sync"_s, u"com.acme.writer-login"_s})
            tree.folder(caches + name);

        const AppScan scan = scanned(tree, writer, {notes, namesake});
        // The Sync helper was created second but comes first, so the expected order follows the
        // identifiers and not their creation.
        QCOMPARE(scan.identity.helperBundleIDs,
                 (QList<QString>{"com.acme.sync", "com.acme.writer-login"}));
        // The cache of com.acme.notes is not listed, as it belongs to another application. The
        // sync cache carries no sharing note although Acme Notes embeds that helper too.
        QCOMPARE(leftoverLines(scan.items, tree),
                 (QStringList{"Applications/Acme Writer.app | application | bundleID | system",
                              "Users/u/Library/Caches/Writer | caches | name | shared with Writer",
                              "Users/u/Library/Caches/com.acme.sync | caches | helper",
                              "Users/u/Library/Caches/com.acme.writer-login | caches | helper"}));
    }

    void helperSearchExaminesAtMostEightyBundles() {
        TreeBuilder tree;
        const AppInfo big = appAt(tree.bundle("Applications/Big.app", identified("com.acme.big")));
        // The numbers run from 000 to 080, one bundle more than the limit.
        for (int i = 0; i < 81; ++i) {
            // Padding to three digits makes the order by name equal the order by number, which
            // puts 080 last.
            const QString number = u"%1"_s.arg(i, 3, 10, QChar(u'0'));
            tree.bundle("Applications/Big.app/Contents/PlugIns/P" + number + ".appex",
                        identified("com.acme.plugin" + number));
        }
        // Only the 80th and 81st helpers have a cache, so the result pins the limit from both
        // sides: 079 is found and 080 is not.
        tree.folder(caches + "com.acme.plugin079");
        tree.folder(caches + "com.acme.plugin080");
        QCOMPARE(leftoverLines(scanned(tree, big, {}).items, tree),
                 (QStringList{"Applications/Big.app | application | bundleID | system",
                              "Users/u/Library/Caches/com.acme.plugin079 | caches | helper"}));
    }
};

QTEST_MAIN(ScanAppTest)
#include "scan_app_test.moc"
