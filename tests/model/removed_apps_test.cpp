/*
 * Checks which leftovers are put down to applications that are no longer installed. Each test
 * builds a tree with one installed application and traces of others, loads the list, and passes it
 * to removedAppGroups with the same places. The groups are flattened to text, so that names,
 * identifiers, paths and their order are compared at once. The first test also scans the installed
 * application over the same tree, to show that no item is both claimed and grouped.
 */
#include "model/load_app_list.h"
#include "model/removed_apps.h"
#include "model/scan_catalogue.h"
#include "scan/disk_size.h"
#include "support/app_fixtures.h"
#include "support/linux_tree.h"
#include "support/tree_builder.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "name [identifier]: path, path", paths relative to `base`.
QStringList lines(const QList<OrphanGroup>& groups, const QString& base) {
    QStringList lines;
    for (const OrphanGroup& group : groups) {
        QStringList items;
        // The + 1 drops the slash after the base: with the base /t, /t/Library/x becomes
        // Library/x. Each item has to lie below the base, which must not end in a slash.
        for (const Leftover& item : group.items)
            items.append(item.url.path().mid(base.size() + 1));
        lines.append(group.name + (group.identifier ? " [" + *group.identifier + "]" : QString()) +
                     ": " + items.join(", "));
    }
    return lines;
}

QSet<QString> claimedPaths(const QList<AppInfo>& listed, const Places& places) {
    QSet<QString> paths;
    for (const AppScan& scan : scanCatalogue(listed, places, false))
        for (const Leftover& item : scan.items)
            paths.insert(item.id());
    return paths;
}

} // namespace

class RemovedAppsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Acme Writer is installed and claims its items by exact and related rules alike; Zeta
    // Paint is gone; the rest is the system's. Two folders share a name the pass never looked
    // into, and hold Acme Writer's logs and settings.
    void onlyWhatNoInstalledApplicationClaimsIsGrouped() {
        TreeBuilder tree;
        tree.bundle(u"Applications/Acme Writer.app"_s, identified(u"com.acme.writer"_s));
        const QString library = u"Users/u/Library/"_s;
        // Logs/Lonely has a plain name that occurs once in the tree and is expected in no group.
        // The beta cache does not carry Acme Writer's exact identifier, so only the related rules
        // can claim it.
        for (const QString& folder :
             {u"Application Support/Acme Writer"_s, u"Application Support/Vendor/Browser/NativeMessagingHosts"_s,
              u"Caches/com.acme.writer"_s, u"Caches/com.acme.writer.beta"_s,
              u"Caches/com.apple.Safari"_s, u"Caches/com.zeta.paint"_s,
              u"Application Support/Zeta Paint"_s, u"Logs/Lonely"_s, u"Logs/Orbit Engine/AcmeWriter"_s,
              u"Preferences/Orbit Engine/AcmeWriter"_s})
            tree.folder(library + folder);
        tree.fileOfSize(library + u"Caches/com.zeta.paint/cache.db"_s, 40'000);
        // Two names carry a UUID. The one in ByHost belongs to Zeta Paint although the UUID
        // follows its identifier, while the one in CrashReporter must form no group.
        for (const QString& file :
             {u"Application Support/Vendor/Browser/NativeMessagingHosts/com.acme.writer.json"_s,
              u"Application Support/CrashReporter/nobody_0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D.plist"_s,
              u"Preferences/ByHost/com.zeta.paint.0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D.plist"_s,
              u"Preferences/com.apple.dock.plist"_s, u"Preferences/com.zeta.paint.plist"_s})
            tree.file(library + file);
        tree.file(u"Library/LaunchAgents/com.zeta.paint.agent.plist"_s);
        const Places places = Places::at(FilePath(tree.path(u"Users/u"_s)), FilePath(tree.root()));
        const QList<AppInfo> listed = loadAppList(places, {}, std::nullopt);
        QCOMPARE(listed.size(), 1);

        const QList<OrphanGroup> groups = removedAppGroups(listed, places);

        // One group joins both spellings: the support folder gives the name Zeta Paint, and the
        // other four paths carry com.zeta.paint, which becomes the identifier.
        QCOMPARE(lines(groups, tree.root()),
                 QStringList{u"Zeta Paint [com.zeta.paint]: "
                             "Users/u/Library/Application Support/Zeta Paint, "
                             "Users/u/Library/Caches/com.zeta.paint, "
                             "Users/u/Library/Preferences/com.zeta.paint.plist, "
                             "Users/u/Library/Preferences/ByHost/com.zeta.paint."
                             "0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D.plist, "
                             "Library/LaunchAgents/com.zeta.paint.agent.plist"_s});
        const QSet<QString> claimed = claimedPaths(listed, places);
        // Shows that the scan did claim something by a related rule; with an empty set the checks
        // in the loop would pass for nothing.
        QVERIFY(claimed.contains(tree.path(library + u"Caches/com.acme.writer.beta"_s)));
        for (const Leftover& item : groups[0].items) {
            QVERIFY(!claimed.contains(item.id()));
            QVERIFY(!item.isRecommended());
            QVERIFY2(item.identity, qPrintable(item.id()));
            QCOMPARE(item.size, DiskSize::of(item.url));
        }
        // The indexes follow the order of the expected line above: 4 is the launch agent in the
        // tree's own Library, outside the home folder, and 1 is the cache folder.
        QVERIFY(groups[0].items[4].isSystemLocation);
        QCOMPARE(groups[0].items[1].category, LeftoverCategory::caches);
        QVERIFY(groups[0].size() >= 40'000);
        // Leaving out the measuring must change the sizes only, not which items are grouped or
        // their order.
        const QList<OrphanGroup> unmeasured = removedAppGroups(listed, places, false);
        QCOMPARE(lines(unmeasured, tree.root()), lines(groups, tree.root()));
        QCOMPARE(unmeasured[0].size(), 0);
    }

    // What the desktop's programs share and the user's own folders are never a gone
    // application's, however many entries carry their names.
    void aDesktopsSharedEntriesAreNeverGrouped() {
        LinuxTree linux;
        linux.desktopEntry(u"/usr/share/applications/quill.desktop"_s,
                           {u"Type=Application"_s, u"Name=Quill"_s, u"Exec=quill"_s});
        // The package owns the menu entry, which makes quill an installed application; its
        // settings folder is therefore absent from the result, while inkwell's is present.
        linux.package(u"quill"_s, {u"/usr/share/applications/quill.desktop"_s});
        // dconf, fontconfig and thumbnails each occur in two places, so repetition alone would be
        // enough to make groups of them.
        for (const QString& written :
             {u"~/.config/quill/settings"_s, u"~/.config/inkwell/settings"_s,
              u"~/.cache/inkwell/x"_s, u"~/.local/share/inkwell/x"_s, u"~/.var/app/org.gimp.GIMP/x"_s,
              u"~/.config/GIMP/x"_s, u"~/.config/dconf/user"_s, u"~/.cache/dconf/x"_s,
              u"~/.config/pulse/x"_s, u"~/.cache/fontconfig/x"_s, u"~/.config/fontconfig/x"_s,
              u"~/.local/share/Trash/files/x"_s, u"~/.cache/thumbnails/x"_s,
              u"~/.local/share/thumbnails/x"_s, u"~/Documents/inkwell/x"_s})
            linux.file(written);

        const QList<OrphanGroup> groups =
            removedAppGroups(loadAppList(linux.places(), {}, std::nullopt), linux.places(), false);

        // GIMP's identifier comes from its folder in .var/app, and .config/GIMP joins it by the
        // last part of that identifier. Nothing gives inkwell an identifier, so it has no
        // brackets, and its folder in Documents stays out despite the equal name.
        QCOMPARE(lines(groups, linux.home()),
                 (QStringList{u"GIMP [org.gimp.GIMP]: .config/GIMP, .var/app/org.gimp.GIMP"_s,
                              u"inkwell: .config/inkwell, .local/share/inkwell, .cache/inkwell"_s}));
    }
};

QTEST_MAIN(RemovedAppsTest)
#include "removed_apps_test.moc"
