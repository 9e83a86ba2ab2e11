/*
 * Checks that one pass over many applications finds for each what a scan of that application alone
 * finds. A tree of leftovers is built first, with names that several applications could claim, and
 * a list of identities to go with it. LeftoverScanner::scanAll then takes the whole list at once,
 * LeftoverScanner::scan takes one application at a time with the rest as others, and the results
 * are compared index by index. This is done for the exact search and for the one with related
 * finds.
 */
#include "scan/leftover_scanner.h"
#include "support/leftover_lines.h"
#include "support/tree_builder.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// These paths are relative to the root of the tree; TreeBuilder puts the root in front.
const QString home = u"Users/u"_s;
const QString support = u"Users/u/Library/Application Support/"_s;
const QString caches = u"Users/u/Library/Caches/"_s;
const QString uuid = u"0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"_s;

// Builds an identity whose app lies in the tree's own Applications folder. The fourth field is
// filled with the display name in lower case: "Acme Writer" gives "acme writer" and the path
// Applications/Acme Writer.app.
AppIdentity identity(const TreeBuilder& tree, const QString& displayName, const QString& bundleID,
                     const std::optional<QString>& executable = std::nullopt,
                     const QList<QString>& helpers = {}) {
    return {displayName, bundleID,
            helpers,     {displayName.toLower()},
            executable,  tree.path("Applications/" + displayName + ".app")};
}

// A find of every kind, exact and related, for applications that share some of them.
void writeLeftovers(TreeBuilder& tree) {
    // Many of these names begin with another one or differ from it in a few letters, such as
    // com.acme.writer and com.acme.writerinsiders, or "Acme Writer 2" and "Acme Writer Insiders".
    // A match that is too loose in one kind of scan only would give a folder to different
    // applications.
    for (const QString& folder :
         {support + "Acme/AcmeWriter2026.1",
          support + "Acme/Writer",
          support + "Acme/com.acme.notes-helper",
          support + "Acme Writer 2",
          support + "Acme Writer Insiders",
          support + "Docker",
          caches + "Acme/AcmeWriter2026.1",
          caches + "SentryCrash/Acme Writer",
          caches + "SentryCrash/Zeta",
          caches + "com.acme.notes-helper",
          caches + "com.acme.updater",
          caches + "com.acme.writer",
          caches + "com.acme.writerinsiders",
          caches + "AcmeUpdater",
          caches + "zeta-desktop",
          u"Users/u/Library/Group Containers/2BUA8C4S2C.com.acme"_s,
          u"Users/u/Library/Logs/Acme/AcmeWriter2026.1"_s,
          u"Users/u/Library/Logs/Other/AcmeWriter2026.1"_s,
          caches + "com.relay.tagger",
          caches + "com.relay.companion",
          caches + "com.plausiblelabs.crashreporter.data/com.relaysync.MacUpdate",
          support + "RelayElectron",
          support + "Vendor Name/Relay Sync",
          support + "Codex",
          support + "GOG.com",
          caches + "com.android.emulator",
          u"Users/u/Library/Application Scripts/A1B2C3D4E5.RelayShare"_s,
          u"Users/u/Library/Logs/JetBrains/Toolbox"_s})
        tree.folder(folder);
    const QString recent = support + "com.apple.sharedfilelist/"
                                     "com.apple.LSSharedFileList.ApplicationRecentDocuments/";
    for (const QString& file :
         {support + "CrashReporter/acmewriter_" + uuid + ".plist",
          support + "Mozilla/NativeMessagingHosts/com.acme.writer.json",
          support + "Mozilla/NativeMessagingHosts/com.zeta.app.json",
          support + "Vendor/Browser/NativeMessagingHosts/com.acme.writer-login.json",
          recent + "com.acme.notes.sfl3", recent + "com.acme.writer.sfl3",
          recent + "com.relay.helper.sfl3", u"Users/u/Library/Preferences/com.zeta.app.plist"_s,
          u"Users/u/Library/Preferences/com.relaysync.engine.plist"_s,
          u"Users/u/Library/Preferences/jetbrains.idea.9f3c1a2b.plist"_s,
          u"Users/u/Library/Preferences/com.sublimehq.3.plist"_s,
          u"Users/u/Library/Preferences/ByHost/notion.id.ShipIt.0A1B.plist"_s,
          u"Users/u/Library/Logs/RelaySyncDaemon.log"_s})
        tree.file(file);
    // Folders crowded enough to be judged by all the helpers at once, with the finds above
    // among hundreds of reports of programs that are not installed.
    for (int filler = 0; filler < 300; ++filler) {
        // Padded to three digits, so 7 becomes "007" and the report is named tool007_ followed by
        // the UUID.
        const QString number = QString::number(filler).rightJustified(3, u'0');
        tree.file(support + "CrashReporter/tool" + number + "_" + uuid + ".plist");
        tree.folder(caches + "SentryCrash/Tool " + number);
    }
    // Named after nobody: only what it starts tells whose it is.
    tree.plist("Library/LaunchAgents/org.example.runner.plist",
               {{"Program", tree.path("Applications/Zeta.app/Contents/MacOS/zeta")}});
}

} // namespace

class CatalogueScanTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The pass is only worth having if it never disagrees with an application's own scan.
    void givesEachApplicationWhatItsOwnScanGives() {
        TreeBuilder tree;
        writeLeftovers(tree);
        // The order matters: scanAll answers by position, and the loop below pairs each result
        // with the application at the same index. Zeta's executable and path fit the Program of
        // the launch agent written above, which is the only tie between the two.
        const QList<AppIdentity> apps{
            identity(tree, "Acme Writer", "com.acme.writer", "acmewriter",
                     {"com.acme.writer-login"}),
            identity(tree, "Acme Writer Insiders", "com.acme.writerInsiders"),
            identity(tree, "Acme Notes", "com.acme.notes"),
            identity(tree, "Docker Desktop", "com.docker.docker"),
            identity(tree, "Zeta", "com.zeta.app", "zeta"),
            identity(tree, "Relay Sync", "com.relay.desktop", "Relay Sync"),
            identity(tree, "Relay Companion", "com.relay.companion"),
            identity(tree, "IntelliJ IDEA", "com.jetbrains.intellij"),
            identity(tree, "JetBrains Toolbox", "com.jetbrains.toolbox"),
            identity(tree, "Notion", "notion.id"),
            identity(tree, "ChatGPT", "com.openai.codex"),
            identity(tree, "GOG Galaxy", "com.gog.galaxy"),
            identity(tree, "Sublime Text", "com.sublimehq.4"),
            identity(tree, "Android Studio", "com.google.android.studio"),
        };
        // The same applications without their helper IDs, for use where they stand as others. Acme
        // Writer, for example, keeps com.acme.writer-login when it is the one scanned, but not
        // when another is. Both kinds of scan get these reduced identities, or their results could
        // not be compared.
        QList<AppIdentity> asOthers;
        for (AppIdentity app : apps) {
            app.helperBundleIDs.clear();
            asOthers.append(app);
        }
        const LeftoverScanner scanner(Places::at(FilePath(tree.path(home)), FilePath(tree.root())));
        for (const LeftoverSearch search : {LeftoverSearch::exact, LeftoverSearch::withRelated}) {
            const QList<QList<Leftover>> all = scanner.scanAll(apps, asOthers, {.search = search});
            QCOMPARE(all.size(), apps.size());
            qsizetype found = 0;
            for (qsizetype index = 0; index < apps.size(); ++index) {
                // scan gets the other 13 of the 14 applications, while scanAll was given all of
                // them. Left in the list, an application would compete with itself for its own
                // finds.
                QList<AppIdentity> others = asOthers;
                others.removeAt(index);
                const QList<Leftover> alone = scanner.scan(apps[index], others, {.search = search});
                // Compared as lines first and then as whole Leftover values, so that a field the
                // lines leave out has to agree too.
                QCOMPARE(leftoverLines(all[index], tree), leftoverLines(alone, tree));
                QCOMPARE(all[index], alone);
                found += alone.size();
            }
            // Two empty lists are equal as well, so the comparison alone would pass if nothing
            // were found. The sum over all applications has to reach 6 for the exact search and 35
            // with related finds; a leftover given to two applications counts twice.
            QVERIFY2(found >= (search == LeftoverSearch::exact ? 6 : 35),
                     qPrintable(QString::number(found)));
        }
    }
};

QTEST_MAIN(CatalogueScanTest)
#include "catalogue_scan_test.moc"
