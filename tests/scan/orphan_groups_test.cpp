/*
 * Checks how OrphanGroups::of sorts leftovers into groups for applications that are no longer
 * installed. A table row gives relative paths, installed identifiers and the expected groups;
 * entries() and installed() turn the first two into the types the call takes, and lines() flattens
 * the result to text, so one comparison covers names, identifiers, items and their order. A second
 * test reads the groups directly for their reason texts and match kinds.
 */
#include "scan/orphan_groups.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The closing slash matters: entries() puts this text in front of a relative path, and lines()
// cuts off the same number of characters to get the relative path back.
const QString library = u"/h/Library/"_s;

// Sets nothing but the URL, so the match kind and recommendation the tests look at later come from
// the defaults or from OrphanGroups::of.
QList<Leftover> entries(const QStringList& relative) {
    QList<Leftover> items;
    for (const QString& path : relative) {
        Leftover item;
        item.url = FilePath(library + path);
        items.append(item);
    }
    return items;
}

// Uses the last component as both the display name and the one known name: "com.acme.writer" is
// installed as "writer". That name is what lets a row hide "Caches/Writer Backup". The braces fill
// AppIdentity by position, so its field order matters here. Nothing is folded, hence the
// lower-case identifiers in the rows.
QList<AppIdentity> installed(const QStringList& bundleIDs) {
    QList<AppIdentity> identities;
    for (const QString& bundleID : bundleIDs)
        identities.append({bundleID.section(u'.', -1), bundleID, {}, {bundleID.section(u'.', -1)}, {}, {}});
    return identities;
}

// "name [identifier]: item, item", the items relative to the Library.
QStringList lines(const QList<OrphanGroup>& groups) {
    QStringList lines;
    for (const OrphanGroup& group : groups) {
        QStringList items;
        for (const Leftover& item : group.items)
            items.append(item.url.path().mid(library.size()));
        // A group without an identifier prints no brackets, so a row also tells whether the group
        // was built from an identifier or only from a shared name.
        lines.append(group.name + (group.identifier ? " [" + *group.identifier + "]" : QString()) +
                     ": " + items.join(", "));
    }
    return lines;
}

} // namespace

class OrphanGroupsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entriesAreGroupedByTheApplicationTheyName_data() {
        QTest::addColumn<QStringList>("unclaimed");
        QTest::addColumn<QStringList>("installedIDs");
        QTest::addColumn<QStringList>("expected");

        const QString uuid = u"0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"_s;
        // The list serves as both input and expected items, so it has to stand in the order in
        // which the group returns them; a new form belongs at its sorted place.
        const QStringList forms{"Application Scripts/2BUA8C4S2C.com.acme.writer",
                                "Application Support/Acme Writer",
                                "Caches/com.acme.writer.ShipIt",
                                "Containers/com.acme.browser-support",
                                "Cookies/com.acme.writer.binarycookies",
                                "Group Containers/2BUA8C4S2C.com.acme",
                                "Logs/Acme",
                                "Preferences/ByHost/com.acme.writer." + uuid + ".plist",
                                "Preferences/com.acme.writer-launcher.plist",
                                "Preferences/group.com.acme.writer.plist",
                                "Saved Application State/com.acme.writer.savedState"};
        // With one com.acme product among the entries, "Logs/Acme", the vendor's group container
        // and "com.acme.browser-support" can be given to it. The Google row below shows the same
        // kind of folder with two candidates.
        QTest::newRow("an identifier in all its forms, its name and its vendor's folder")
            << forms << QStringList{} << QStringList{"Acme Writer [com.acme.writer]: " + forms.join(", ")};
        // "Lonely" has no identifier and no second entry, so it forms no group. Case, the ".log"
        // ending and the report's date and host tail must not keep the four Zeta Paint entries
        // apart.
        QTest::newRow("a name several entries share, not a name found once")
            << QStringList{"Application Support/Zeta Paint", "Application Support/Lonely",
                           "Caches/zeta paint", "Logs/DiagnosticReports/Zeta Paint_2024-05-01-101010_mac.ips",
                           "Logs/Zeta Paint.log"}
            << QStringList{}
            << QStringList{"Zeta Paint: Application Support/Zeta Paint, Caches/zeta paint, "
                           "Logs/DiagnosticReports/Zeta Paint_2024-05-01-101010_mac.ips, "
                           "Logs/Zeta Paint.log"};
        // Three entries name only Google and could belong to either product, so they appear in no
        // group. Android Studio is expected before Chrome, which is neither the input order nor a
        // case-sensitive one, where "C" sorts before "a".
        QTest::newRow("a vendor's own folder and group are not one of its two products'")
            << QStringList{"Application Support/Google", "Caches/Google",
                           "Caches/com.google.Chrome", "Group Containers/group.com.google",
                           "Preferences/com.google.android.studio.plist"}
            << QStringList{}
            << QStringList{"com.google.android.studio [com.google.android.studio]: "
                           "Preferences/com.google.android.studio.plist",
                           "com.google.Chrome [com.google.Chrome]: Caches/com.google.Chrome"};
        // The installed writer hides its vendor's folders, the vendor's updater and names that
        // contain "writer". "com.acme.notes" stays because it names a different product, and one
        // entry is enough when it carries an identifier.
        QTest::newRow("what an installed application could own stays out")
            << QStringList{"Application Support/Acme", "Caches/Writer Backup",
                           "Caches/com.acme.notes", "Caches/com.acme.updater",
                           "Caches/com.zeta.paint", "Group Containers/group.com.acme",
                           "Logs/Acme", "Logs/Writer Backup"}
            << QStringList{"com.acme.writer"}
            << QStringList{"com.acme.notes [com.acme.notes]: Caches/com.acme.notes",
                           "com.zeta.paint [com.zeta.paint]: Caches/com.zeta.paint"};
        // Each installed application hides its own vendor's entries, not only the first or the
        // last one indexed.
        QTest::newRow("every installed application hides what it could own")
            << QStringList{"Application Support/acme.com", "Caches/io.github.someone.updater",
                           "Caches/io.github.sometwo.other", "Containers/org.zeta.paint.helper",
                           "Logs/Old Paint Exports", "Preferences/com.acme.writer-launcher.plist",
                           "Preferences/io.github.sometwo.other.plist"}
            << QStringList{"com.acme.writer", "io.github.someone.tool", "org.zeta.paint"}
            << QStringList{"io.github.sometwo.other [io.github.sometwo.other]: "
                           "Caches/io.github.sometwo.other, Preferences/io.github.sometwo.other.plist"};
        // What the vendor rules leave to other products of an installed vendor, and a name that
        // holds an installed product's name inside a word, are a gone application's to offer.
        QTest::newRow("an installed vendor's other product, a product's name inside a word")
            << QStringList{"Caches/com.acme.notes", "Caches/com.fournova.tower", "Logs/Nova Backups",
                           "Preferences/com.acme.notes.plist", "Preferences/com.fournova.tower.plist",
                           "Preferences/com.getnova.sync.plist"}
            << QStringList{"com.acme.writer", "com.panic.nova"}
            << QStringList{"com.acme.notes [com.acme.notes]: Caches/com.acme.notes, "
                           "Preferences/com.acme.notes.plist",
                           "com.fournova.tower [com.fournova.tower]: Caches/com.fournova.tower, "
                           "Preferences/com.fournova.tower.plist"};
        // "2BUA8C4S2C.com.zeta" stops at the vendor and names no product, so even two such entries
        // make no group. "A1B2C3D4E5.ZetaPaint" does name one and is grouped as a shared name,
        // prefix included.
        QTest::newRow("a developer's shared containers alone are no gone application")
            << QStringList{"Application Scripts/2BUA8C4S2C.com.zeta", "Application Scripts/A1B2C3D4E5.ZetaPaint",
                           "Group Containers/2BUA8C4S2C.com.zeta", "Group Containers/A1B2C3D4E5.ZetaPaint",
                           "Group Containers/group.com.zeta.family"}
            << QStringList{}
            << QStringList{"A1B2C3D4E5.ZetaPaint: Application Scripts/A1B2C3D4E5.ZetaPaint, "
                           "Group Containers/A1B2C3D4E5.ZetaPaint"};
        // The vendor word "c3" also occurs by chance in the UUID, inside "0A1B2C3D". A plain
        // substring search would hide the ByHost entry of an unrelated application.
        QTest::newRow("an installed vendor's short word hides nothing that merely holds it")
            << QStringList{"Caches/com.zeta.paint",
                           "Preferences/ByHost/com.zeta.paint." + uuid + ".plist"}
            << QStringList{"cx.c3.theunarchiver"}
            << QStringList{"com.zeta.paint [com.zeta.paint]: Caches/com.zeta.paint, "
                           "Preferences/ByHost/com.zeta.paint." + uuid + ".plist"};
        QTest::newRow("a dotted name is no identifier")
            << QStringList{"Application Support/Battle.net", "Logs/Battle.net"} << QStringList{}
            << QStringList{"Battle.net: Application Support/Battle.net, Logs/Battle.net"};
        // The Flatpak id supplies the identifier while the group keeps the plain name "GIMP". The
        // leading dot, ".conf" and ".desktop" are all dropped before the quill names are compared.
        QTest::newRow("a desktop's forms of a name and a Flatpak id")
            << QStringList{".config/GIMP", ".config/quill.conf", ".local/share/applications/quill.desktop",
                           ".quill", ".var/app/org.gimp.GIMP"}
            << QStringList{}
            << QStringList{"GIMP [org.gimp.GIMP]: .config/GIMP, .var/app/org.gimp.GIMP",
                           "quill: .config/quill.conf, .local/share/applications/quill.desktop, "
                           ".quill"};
    }
    void entriesAreGroupedByTheApplicationTheyName() {
        QFETCH(QStringList, unclaimed);
        QFETCH(QStringList, installedIDs);
        QFETCH(QStringList, expected);
        const QList<OrphanGroup> groups = OrphanGroups::of(entries(unclaimed), installed(installedIDs));
        QCOMPARE(lines(groups), expected);
        // Reached only when the groups are as expected, since QCOMPARE returns on failure. These
        // matches rest on names alone, so no item may come recommended; a failure prints its path.
        for (const OrphanGroup& group : groups) {
            for (const Leftover& item : group.items)
                QVERIFY2(!item.isRecommended(), qPrintable(item.url.path()));
        }
    }

    // "com.zeta.app" ends in a platform word, so the folders called "Zeta" join it. Each item
    // keeps its own kind: the folder matched by name, the cache by identifier.
    void eachItemSaysWhyItMatched() {
        const QList<OrphanGroup> groups = OrphanGroups::of(
            entries({"Application Support/Zeta", "Caches/com.zeta.app", "Logs/Zeta"}), {});
        // Guards the indexing below, because a failed comparison leaves the test before groups[0]
        // is read.
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].reason, u"Named for com.zeta.app, which no installed app has"_s);
        QCOMPARE(groups[0].items[0].match, MatchKind::removedAppName);
        QCOMPARE(groups[0].items[1].match, MatchKind::removedAppIdentifier);
        // Without the cache entry there is no identifier to cite, so the reason falls back to the
        // count of items and the shared name.
        const QList<OrphanGroup> named =
            OrphanGroups::of(entries({"Application Support/Zeta", "Logs/Zeta"}), {});
        QCOMPARE(named[0].reason, u"2 items are named \u201cZeta\u201d, which no installed app claims"_s);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included after it.
QTEST_MAIN(OrphanGroupsTest)
#include "orphan_groups_test.moc"
