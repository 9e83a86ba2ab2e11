/*
 * Runs the leftover scanner over throw-away macOS-style trees and compares the complete result
 * with a literal list. Every test fills a TreeBuilder with finds and near-misses, describes the
 * scanned application and the installed others as identities, and sends both through scanned().
 * leftoverLines() then turns the finds into text, so a missing, extra or reordered find fails just
 * as a wrong category or match does. The tests contrast the two search modes: the exact one, and
 * the wider one that adds related finds.
 */
#include "scan/leftover_scanner.h"
#include "support/leftover_lines.h"
#include "support/tree_builder.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Paths here have no leading slash because they are relative to the tree's root. leftoverLines()
// cuts the root and the slash after it, so one string serves both to create an item and to expect
// it.
const QString home = u"Users/u"_s;
const QString support = u"Users/u/Library/Application Support/"_s;
const QString caches = u"Users/u/Library/Caches/"_s;
const QString uuid = u"0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"_s;

// The braces fill AppIdentity by position, so helpers come before the names and the executable
// after them. "Acme Writer" yields the single name "acme writer" and the bundle path
// "/Applications/Acme Writer.app", which no test here creates.
AppIdentity identity(const QString& displayName, const QString& bundleID,
                     const std::optional<QString>& executable = std::nullopt,
                     const QList<QString>& helpers = {}) {
    return {displayName, bundleID,
            helpers,     {displayName.toLower()},
            executable,  "/Applications/" + displayName + ".app"};
}

// The executable is spelled differently from the display name and the identifier, so a crash
// report called acmewriter_… can be tied to it, and the helper identifier accounts for the
// com.acme.writer-login browser manifest.
const AppIdentity writer =
    identity("Acme Writer", "com.acme.writer", "acmewriter", {"com.acme.writer-login"});

// Home and root both point into the tree. The bundle is kept out of the result and sizes are not
// computed, since the compared lines contain no size.
QList<Leftover> scanned(const TreeBuilder& tree, const AppIdentity& app,
                        const QList<AppIdentity>& others, LeftoverSearch search) {
    return LeftoverScanner(Places::at(FilePath(tree.path(home)), FilePath(tree.root())))
        .scan(app, others, {.includeBundle = false, .computeSizes = false, .search = search});
}

// Drops the related finds but keeps the order of the rest, so the outcome of a wide search can be
// compared line by line with that of an exact one.
QStringList exactLines(const QList<Leftover>& leftovers, const TreeBuilder& tree) {
    QList<Leftover> exact;
    for (const Leftover& leftover : leftovers) {
        if (!isRelated(leftover.match))
            exact.append(leftover);
    }
    return leftoverLines(exact, tree);
}

} // namespace

// Qt Test runs each private slot as a test. Each builds its own tree, so none depends on what
// another left or on their order.
class RelatedSearchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One tree with a find of every related kind, next to near-misses that belong to the
    // vendor's other products and to an installed edition of the application.
    void findsRelatedLeftoversWithoutChangingExactOnes() {
        TreeBuilder tree;
        tree.folder(support + "Acme/AcmeWriter2026.1");
        tree.folder(support + "Acme/Writer");
        tree.folder(support + "Acme Writer 2");
        // The full display name of an installed edition: no line is expected for it, although
        // "Acme Writer 2" just above is reported as a variant.
        tree.folder(support + "Acme Writer Insiders");
        tree.file(support + "CrashReporter/acmewriter_" + uuid + ".plist");
        tree.file(support + "Mozilla/NativeMessagingHosts/com.acme.writer.json");
        // Belongs to the installed Zeta and stays out, while the manifests beside it carry the
        // application's own identifier and its helper's.
        tree.file(support + "Mozilla/NativeMessagingHosts/com.zeta.app.json");
        tree.file(support + "Vendor/Browser/NativeMessagingHosts/com.acme.writer-login.json");
        const QString recent = support + "com.apple.sharedfilelist/"
                                         "com.apple.LSSharedFileList.ApplicationRecentDocuments/";
        tree.file(recent + "com.acme.notes.sfl3");
        tree.file(recent + "com.acme.writer.sfl3");
        tree.folder(caches + "Acme/AcmeWriter2026.1");
        tree.folder(caches + "SentryCrash/Acme Writer");
        tree.folder(caches + "SentryCrash/Zeta");
        // Starts with the identifier of the installed Acme Notes and is therefore left to it. The
        // updater below names no installed product, so only the vendor part com.acme links it to
        // the application.
        tree.folder(caches + "com.acme.notes-helper");
        tree.folder(caches + "com.acme.updater");
        tree.folder(caches + "com.acme.writer");
        // The installed edition's identifier is written com.acme.writerInsiders. The folder must
        // be left to it in spite of the different case.
        tree.folder(caches + "com.acme.writerinsiders");
        tree.folder("Users/u/Library/Group Containers/2BUA8C4S2C.com.acme");
        tree.folder("Users/u/Library/Logs/Acme/AcmeWriter2026.1");
        // The same folder name counts below Logs/Acme but not here, where the parent is not the
        // vendor's folder.
        tree.folder("Users/u/Library/Logs/Other/AcmeWriter2026.1");

        const QList<AppIdentity> others{identity("Acme Writer Insiders", "com.acme.writerInsiders"),
                                        identity("Acme Notes", "com.acme.notes"),
                                        identity("Zeta", "com.zeta.app")};
        const QList<Leftover> found = scanned(tree, writer, others, LeftoverSearch::withRelated);
        // Names the others whose identifiers begin with com.acme, in the order of the list above.
        // Zeta, with com.zeta.app, is not among them.
        const QString sharedByVendor = u" | shared with Acme Writer Insiders, Acme Notes"_s;
        // Lines stand in the scanner's order, not the order of creation, and the crash report from
        // Application Support is filed under logs. Braces do not shield commas from the
        // preprocessor, hence the parentheses around the list.
        QCOMPARE(leftoverLines(found, tree),
                 (QStringList{
                     support + "Acme/AcmeWriter2026.1 | appSupport | nameVariant",
                     support + "Acme/Writer | appSupport | name",
                     support + "Acme Writer 2 | appSupport | nameVariant",
                     support + "Mozilla/NativeMessagingHosts/com.acme.writer.json | appSupport | "
                               "browserHost",
                     support + "Vendor/Browser/NativeMessagingHosts/com.acme.writer-login.json | "
                               "appSupport | browserHost",
                     recent + "com.acme.writer.sfl3 | appSupport | recentDocuments",
                     support + "CrashReporter/acmewriter_" + uuid + ".plist | logs | crashReport",
                     caches + "Acme/AcmeWriter2026.1 | caches | nameVariant",
                     caches + "SentryCrash/Acme Writer | caches | crashReport",
                     caches + "com.acme.updater | caches | vendor" + sharedByVendor,
                     caches + "com.acme.writer | caches | bundleID",
                     "Users/u/Library/Group Containers/2BUA8C4S2C.com.acme | containers | vendor" +
                         sharedByVendor,
                     "Users/u/Library/Logs/Acme/AcmeWriter2026.1 | logs | nameVariant",
                 }));
        // Of the thirteen finds, the two exact ones, Acme/Writer by name and the cache
        // com.acme.writer by bundleID, must be preselected and the other eleven must not.
        for (const Leftover& leftover : found)
            QCOMPARE(leftover.isRecommended(), !isRelated(leftover.match));

        // The wide search may only add to the exact one, never alter it. The size check keeps the
        // comparison from passing with two empty lists.
        const QList<Leftover> exact = scanned(tree, writer, others, LeftoverSearch::exact);
        QCOMPARE(leftoverLines(exact, tree), exactLines(found, tree));
        QCOMPARE(exact.size(), 2);
    }

    // What an edition left behind carries the application's identifier with the edition's
    // part after it: reported as that edition's and unchecked while it is not installed,
    // left to it when it is, and never claimed by the exact rules.
    void anotherEditionsItemsAreReportedApartAndUnchecked() {
        TreeBuilder tree;
        const QString preferences = u"Users/u/Library/Preferences/"_s;
        const QString groups = u"Users/u/Library/Group Containers/"_s;
        // A suffix that does not name an edition: this remains the application's own item, matched
        // by bundleID, unlike the ".Beta" folder next to it.
        tree.folder(caches + "com.acme.writer.sync");
        tree.folder(caches + "com.acme.writer.Beta");
        // An edition's part may also follow without a separator, as here, or after a hyphen, as in
        // the next folder.
        tree.folder(caches + "com.acme.writersnapshot");
        tree.folder(caches + "com.acme.writer-ce");
        tree.file(preferences + "com.acme.writer.canary.plist");
        tree.folder(groups + "2BUA8C4S2C.com.acme.writer.insiders");
        // This edition is installed, as the list of others says, so its folder must not appear in
        // the result at all.
        tree.folder(caches + "com.acme.writer.nightly");

        const QList<AppIdentity> others{identity("Acme Writer Nightly", "com.acme.writer.nightly")};
        const QList<Leftover> found = scanned(tree, writer, others, LeftoverSearch::withRelated);
        // The editions set off by a dot (Beta, canary, insiders) are expected to be marked as
        // shared with the installed Nightly, whereas writer-ce and writersnapshot are not.
        QCOMPARE(
            leftoverLines(found, tree),
            (QStringList{
                caches + "com.acme.writer-ce | caches | otherEdition",
                caches + "com.acme.writer.Beta | caches | otherEdition | shared with Acme Writer "
                         "Nightly",
                caches + "com.acme.writer.sync | caches | bundleID",
                caches + "com.acme.writersnapshot | caches | otherEdition",
                preferences + "com.acme.writer.canary.plist | preferences | otherEdition | "
                              "shared with Acme Writer Nightly",
                groups + "2BUA8C4S2C.com.acme.writer.insiders | containers | otherEdition | "
                         "shared with Acme Writer Nightly",
            }));
        for (const Leftover& leftover : found)
            QCOMPARE(leftover.isRecommended(), leftover.match == MatchKind::bundleID);

        // Of the seven items only the sync folder survives the exact search, so no edition's data
        // can be preselected through it.
        QCOMPARE(leftoverLines(scanned(tree, writer, others, LeftoverSearch::exact), tree),
                 QStringList{caches + "com.acme.writer.sync | caches | bundleID"});
    }

    // What the product is found by beyond its own identifier and names: every identifier of
    // a vendor that is the product, another identifier family, its other names and parts, and
    // its folder inside another one. Nothing of it is checked, and what an installed product
    // claims stays its own.
    void findsTheProductUnderItsOtherNamesAndIdentifiers() {
        TreeBuilder tree;
        const QString preferences = u"Users/u/Library/Preferences/"_s;
        const QString logs = u"Users/u/Library/Logs/"_s;
        const QString scripts = u"Users/u/Library/Application Scripts/"_s;
        const QString recent = support + "com.apple.sharedfilelist/"
                                         "com.apple.LSSharedFileList.ApplicationRecentDocuments/";
        tree.folder(caches + "com.relay.tagger");
        // The identifier of the installed Relay Companion. It has the same com.relay beginning as
        // the tagger folder, yet only the tagger is expected.
        tree.folder(caches + "com.relay.companion");
        // Here the product's name, glued together, takes the vendor's place in the identifier:
        // "Relay Sync" becomes com.relaysync.
        tree.folder(caches + "com.plausiblelabs.crashreporter.data/com.relaysync.MacUpdate");
        tree.folder(support + "RelayElectron");
        tree.folder(support + "Relay Sync Helper");
        // Holds only the second word of "Relay Sync", which is not enough to claim it. "Relay Sync
        // Helper" has the whole name and is reported as a part.
        tree.folder(support + "Sync Engine");
        tree.folder(support + "Vendor Name/Relay Sync");
        tree.folder(scripts + "A1B2C3D4E5.RelayShare");
        tree.file(logs + "RelaySyncDaemon.log");
        // The name is split over two levels, Relay and Sync, and counts like the whole name inside
        // a foreign folder.
        tree.folder(logs + "Relay/Sync");
        tree.file(preferences + "com.relaysync.engine.plist");
        tree.file(recent + "com.relay.helper.sfl3");

        const AppIdentity relay = identity("Relay Sync", "com.relay.desktop", "Relay Sync");
        const QList<Leftover> found =
            scanned(tree, relay, {identity("Relay Companion", "com.relay.companion")},
                    LeftoverSearch::withRelated);
        QCOMPARE(leftoverLines(found, tree),
                 (QStringList{
                     support + "Relay Sync Helper | appSupport | appPart",
                     support + "RelayElectron | appSupport | vendor",
                     support + "Vendor Name/Relay Sync | appSupport | nameInFolder",
                     recent + "com.relay.helper.sfl3 | appSupport | recentDocuments",
                     caches + "com.plausiblelabs.crashreporter.data/com.relaysync.MacUpdate | "
                              "caches | otherIdentifier",
                     caches + "com.relay.tagger | caches | vendor",
                     preferences + "com.relaysync.engine.plist | preferences | otherIdentifier",
                     scripts + "A1B2C3D4E5.RelayShare | containers | vendor",
                     logs + "Relay/Sync | logs | nameInFolder",
                     logs + "RelaySyncDaemon.log | logs | appPart",
                 }));
        for (const Leftover& leftover : found)
            QVERIFY(!leftover.isRecommended());
        // Even with no other product installed to claim anything, the exact search must find
        // nothing here.
        QVERIFY(scanned(tree, relay, {}, LeftoverSearch::exact).isEmpty());
    }

    // A related find of an early location gives way to the exact find of a later one.
    void exactFindOfALaterLocationWins() {
        TreeBuilder tree;
        // The file lies below Application Support but is expected under logs. The executable
        // equals the identifier, so the part before the underscore, com.acme.tool, is an exact
        // name.
        const QString report = support + "CrashReporter/com.acme.tool_2024-01-01-101010.ips";
        tree.file(report);
        const AppIdentity tool = identity("Acme Tool", "com.acme.tool", "com.acme.tool");
        // Both modes must give this one line, so the wide search neither repeats the file nor
        // files it under the earlier location.
        for (const LeftoverSearch search : {LeftoverSearch::exact, LeftoverSearch::withRelated})
            QCOMPARE(leftoverLines(scanned(tree, tool, {}, search), tree),
                     QStringList{report + " | logs | name"});
    }

    // What a vendor-wide rule alone would claim belongs to the vendor's product that a more
    // specific rule names: a part glued on, or its identifier without the version.
    void vendorFindsYieldToTheProductTheyName() {
        TreeBuilder tree;
        // Acme Notes is com.acme.notes3. This folder is that identifier without its 3 and the next
        // one has "-sync" glued on, so both are left to it, and only the update folder remains for
        // the vendor rule.
        tree.folder(caches + "com.acme.notes");
        tree.folder(caches + "com.acme.notes3-sync");
        tree.folder(caches + "com.acme.softwareupdate");
        const AppIdentity notes = identity("Acme Notes", "com.acme.notes3");
        const QList<Leftover> found = scanned(
            tree, writer, {notes, identity("Zeta", "com.zeta.app")}, LeftoverSearch::withRelated);
        QCOMPARE(leftoverLines(found, tree),
                 QStringList{caches +
                             "com.acme.softwareupdate | caches | vendor | shared with Acme Notes"});
    }
};

// moc's output has to be included after the class because a class with Q_OBJECT is defined in a
// .cpp file here.
QTEST_MAIN(RelatedSearchTest)
#include "related_search_test.moc"
