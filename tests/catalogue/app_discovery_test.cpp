/*
 * Builds real folder trees in temporary places and runs the discovery functions on them, comparing
 * which bundles are found, how names sort, what is read from an Info.plist and which helper
 * identifiers are collected. Trees are local to a test, so files do not carry over from one test
 * to the next. The default locale is process-wide, so the two tests that change it put it back
 * through a scope guard. Where a slot has a twin ending in `_data`, Qt Test runs it once per row
 * of that twin. The helper tests mostly read the outer bundle with info() first and hand the
 * result to helperBundleIDs() with a limit.
 */
#include "catalogue/app_discovery.h"
#include "support/app_fixtures.h"
#include "support/tree_builder.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the order of the list, so a comparison checks the sorting along with the set. The extra 1
// drops the slash after the root: with root "/tmp/t", "/tmp/t/Applications/Foo.APP" loses 7
// characters and becomes "Applications/Foo.APP". The root must therefore come without a trailing
// slash.
QStringList relativePaths(const QList<AppInfo>& apps, const QString& root) {
    QStringList paths;
    for (const AppInfo& app : apps)
        paths.append(app.url.path().mid(root.size() + 1));
    return paths;
}

} // namespace

class AppDiscoveryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Folders are counted from the search root: Games is level 1 and Games/Arcade level 2, so
    // Pinball is still found with a depth of 2, while A/B/C is level 3 and TooDeep is left out.
    void installedAppsWalksTwoLevelsWithoutFollowingLinks() {
        TreeBuilder tree;
        // The suffix in capitals must still count as a bundle.
        tree.bundle("Applications/Foo.APP", identified("com.example.foo"));
        // A leading dot hides a bundle, and on the next line a whole folder with the ordinary
        // bundle inside it.
        tree.bundle("Applications/.Hidden.app");
        tree.bundle("Applications/.Folder/Inside.app");
        tree.bundle("Applications/Games/Arcade/Pinball.app");
        tree.bundle("Applications/A/B/C/TooDeep.app");
        // The walk must stop at a bundle: Outer is listed, but the application within it is not.
        tree.bundle("Applications/Outer.app/Contents/Helpers/Inner.app");
        tree.file("Applications/Plain.app", "not a bundle");
        tree.bundle("Elsewhere/Linked.app");
        tree.bundle("Elsewhere/Folder/Walked.app");
        // A link that is itself named like a bundle is listed, under the link's own path. The two
        // links below it lead to plain folders and are not entered; following Loop would also walk
        // the same tree again and again.
        tree.link("Applications/Alias.app", tree.path("Elsewhere/Linked.app"));
        tree.link("Applications/FolderLink", tree.path("Elsewhere/Folder"));
        tree.link("Applications/Loop", tree.path("Applications"));
        tree.bundle("Users/u/Applications/Mine.app");

        // The tree's root stands in for the root of the disk, so the default roots fall inside the
        // tree: its Applications folder and the one in the given home folder.
        const auto apps = AppDiscovery::installedApps(
            AppDiscovery::defaultSearchRoots(FilePath(tree.path("Users/u")), FilePath(tree.root())),
            2);
        // Sorted by name across both roots: Alias, Foo, Mine, Outer, Pinball. That is why the home
        // folder's application stands in the middle.
        QCOMPARE(relativePaths(apps, tree.root()),
                 (QStringList{"Applications/Alias.app", "Applications/Foo.APP",
                              "Users/u/Applications/Mine.app", "Applications/Outer.app",
                              "Applications/Games/Arcade/Pinball.app"}));
    }

    void namesThatAreNotUtf8AreSkipped() {
        TreeBuilder tree;
        tree.bundle("Applications/Good.app");
        // The byte 0xFF occurs in no valid UTF-8 text, so this name cannot pass through a QString
        // unharmed. It is put together as bytes and given straight to the system call.
        const QByteArray raw = QFile::encodeName(tree.path("Applications/")) + "Bad\xff.app";
        QCOMPARE(::mkdir(raw.constData(), 0755), 0);
        // The search has to run while the odd folder exists, and the comparison has to wait until
        // it is gone: a failing QCOMPARE returns at once and would skip the removal.
        const auto apps = AppDiscovery::installedApps({FilePath(tree.path("Applications"))}, 2);
        ::rmdir(raw.constData()); // the temporary folder cannot remove what it cannot name
        QCOMPARE(namesOf(apps), QStringList{"Good"});
    }

    // One locked folder must not end the search: its neighbour Open is still listed.
    void unreadableFolderContributesNothing() {
        // Root may read a folder whatever its mode, so Hidden would be found and the test would
        // fail for no good reason.
        if (::geteuid() == 0)
            QSKIP("running as root: permission bits cannot make a folder unreadable");
        TreeBuilder tree;
        tree.bundle("Applications/Locked/Hidden.app");
        tree.bundle("Applications/Open.app");
        ::chmod(QFile::encodeName(tree.path("Applications/Locked")).constData(), 0);
        // The folder is locked just for the search. The mode is restored before the comparison,
        // since a failing comparison returns early and would leave a folder that the cleanup
        // cannot enter.
        const auto apps = AppDiscovery::installedApps({FilePath(tree.path("Applications"))}, 2);
        ::chmod(QFile::encodeName(tree.path("Applications/Locked")).constData(), 0755);
        QCOMPARE(namesOf(apps), QStringList{"Open"});
    }

    void sortsByNameIgnoringCaseAndKeepingEqualNamesInOrder() {
        // A default-constructed QLocale takes the default in force at that moment, so this must
        // come before setDefault().
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // A failing QCOMPARE returns from the function, so a plain call at the end could be
        // skipped and the locale would leak into later tests.
        const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
        TreeBuilder tree;
        for (const QString& name : {u"beta"_s, u"Zed"_s, u"Alpha"_s, u"\u00C9clair"_s, u"eclair"_s})
            tree.bundle(u"Applications/%1.app"_s.arg(name));
        // Depth 0 still covers bundles lying directly in the search root.
        QList<AppInfo> apps = AppDiscovery::installedApps({FilePath(tree.path("Applications"))}, 0);
        // Case does not split the list, or Zed would come before beta. An accent counts only
        // between otherwise equal names, which puts eclair just before its accented twin.
        QCOMPARE(namesOf(apps), (QStringList{"Alpha", "beta", "eclair", u"\u00C9clair"_s, "Zed"}));

        AppInfo first;
        first.name = "Writer";
        AppInfo second;
        second.name = "writer";
        // The two names differ in case alone and so compare as equal. The list starts with
        // "writer", and a stable sort must leave it there.
        QList<AppInfo> equal{second, first};
        AppDiscovery::sortByName(equal);
        QCOMPARE(namesOf(equal), (QStringList{"writer", "Writer"}));
    }

    void sortsInTheUsersLocaleAndNeutrallyUnderC_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("order");
        // The order expected where no language of the user's own is set. Plain code point order
        // would give Banana, Zulu, apple and the accented name last.
        const QStringList neutral{"apple", u"\u00C4rger"_s, "Banana", "Zulu"};
        QTest::newRow("C") << QLocale::c() << neutral;
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << neutral;
        // Swedish puts its letter after Z: the user's own locale still rules where it is set.
        QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden)
                                 << QStringList{"apple", "Banana", "Zulu", u"\u00C4rger"_s};
    }
    void sortsInTheUsersLocaleAndNeutrallyUnderC() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, order);
        const QLocale previous;
        QLocale::setDefault(locale);
        const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
        QList<AppInfo> apps;
        // The starting order matches none of the expected ones, so a sort that did nothing would
        // fail in every row.
        for (const QString& name : {u"Zulu"_s, u"\u00C4rger"_s, u"Banana"_s, u"apple"_s}) {
            apps.append(AppInfo());
            apps.last().name = name;
        }
        AppDiscovery::sortByName(apps);
        QCOMPARE(namesOf(apps), order);
    }

    // Rows hold the raw bytes of an Info.plist and what info() must make of them. The bundle is
    // called Foo.app throughout, so "Foo" leads each list of names, even where the file cannot be
    // read at all.
    void infoReadsWhatItCan_data() {
        QTest::addColumn<QByteArray>("plist");
        QTest::addColumn<QStringList>("allNames");
        QTest::addColumn<QString>("bundleID"); // "-" for absent
        QTest::addColumn<QString>("version");

        const auto xml = [](const QVariantMap& map) {
            return PropertyList::bytesFromDictionary(map, PropertyList::Format::xml);
        };
        // Starts from a valid binary list and spoils its last byte. The format ends with the
        // position of its offset table, so a reader is sent to the wrong place although the header
        // still looks right.
        QByteArray corruptBinary = PropertyList::bytesFromDictionary(identified("com.example.foo"),
                                                                     PropertyList::Format::binary);
        corruptBinary[corruptBinary.size() - 1] = char(0xEE);

        // White space around the identifier is cut off, while the version keeps its spaces. The
        // names come in a fixed order: file name, bundle name, display name.
        QTest::newRow("full") << xml({{"CFBundleIdentifier", " com.example.Foo\n"},
                                      {"CFBundleName", "Foo Pro"},
                                      {"CFBundleDisplayName", "Foo Studio"},
                                      {"CFBundleShortVersionString", " 1.2 "}})
                              << QStringList{"Foo", "Foo Pro", "Foo Studio"} << "com.example.Foo"
                              << " 1.2 ";
        // Repeated names are dropped by exact comparison; the next row shows that "FOO" beside
        // "Foo" is kept.
        QTest::newRow("names equal to the file name add nothing")
            << xml({{"CFBundleName", "Foo"}, {"CFBundleDisplayName", "Foo"}}) << QStringList{"Foo"}
            << "-"
            << "-";
        QTest::newRow("display name differing only in case is added")
            << xml({{"CFBundleName", "Foo"}, {"CFBundleDisplayName", "FOO"}})
            << QStringList{"Foo", "FOO"} << "-"
            << "-";
        // Nothing is left after trimming, and an empty identifier must be reported as absent, not
        // as an empty string.
        QTest::newRow("identifier of spaces is absent")
            << xml({{"CFBundleIdentifier", "   "}}) << QStringList{"Foo"} << "-"
            << "-";
        // Values are not converted: the number 5 must not become the identifier "5", nor 2.0 a
        // version.
        QTest::newRow("values of the wrong type are missing")
            << xml({{"CFBundleIdentifier", 5},
                    {"CFBundleName", QVariantList{"x"}},
                    {"CFBundleShortVersionString", 2.0}})
            << QStringList{"Foo"} << "-"
            << "-";
        QTest::newRow("empty file") << QByteArray() << QStringList{"Foo"} << "-"
                                    << "-";
        QTest::newRow("truncated")
            << xml(identified("com.example.foo")).left(70) << QStringList{"Foo"} << "-"
            << "-";
        QTest::newRow("binary with corrupt offset table")
            << corruptBinary << QStringList{"Foo"} << "-"
            << "-";
        // Well-formed, but the keys can only be looked up in a dictionary, so it counts as having
        // no values.
        QTest::newRow("array at the top")
            << QByteArray("<plist><array><string>x</string></array></plist>") << QStringList{"Foo"}
            << "-"
            << "-";
        // A system application's file with such a value once lost its identifier and with it
        // its protection.
        QTest::newRow("odd values cost only themselves")
            << QByteArray("<plist><dict><key>CFBundleIdentifier</key><string>com.apple.Tool"
                          "</string><key>Scale</key><real>+infinity</real><key>Build</key>"
                          "<integer>0x10</integer><key>CFBundleName</key><string>Tool Kit</string>"
                          "</dict></plist>")
            << QStringList{"Foo", "Tool Kit"} << "com.apple.Tool"
            << "-";
        // 100,000 arrays are opened and not closed. A reader that calls itself for each level
        // could run out of stack, so this row checks that the depth is survived and the file given
        // up.
        QTest::newRow("deeply nested")
            << "<plist><dict><key>k</key>" + QByteArray("<array>").repeated(100'000)
            << QStringList{"Foo"} << "-"
            << "-";
    }
    void infoReadsWhatItCan() {
        QFETCH(QByteArray, plist);
        QFETCH(QStringList, allNames);
        QFETCH(QString, bundleID);
        QFETCH(QString, version);
        TreeBuilder tree;
        tree.file("Applications/Foo.app/Contents/Info.plist", plist);
        // The "./" in the path must be gone from the result's address, which is compared with the
        // plain path below.
        const auto app = AppDiscovery::info(FilePath(tree.path("Applications/./Foo.app")));
        // Bad contents cost the details, not the application: info() must return a value in every
        // row.
        QVERIFY(app);
        QCOMPARE(app->url.path(), tree.path("Applications/Foo.app"));
        QCOMPARE(app->name, QString("Foo"));
        QCOMPARE(app->allNames, allNames);
        // "-" stands for an absent value, so that absent and empty stay apart in the comparison.
        QCOMPARE(app->bundleID.value_or("-"), bundleID);
        QCOMPARE(app->version.value_or("-"), version);
    }

    // A bundle needs both the suffix and a folder: Foo.bundle lacks the first, Plain.app is a file
    // and Missing.app does not exist. Bare.app shows that an empty folder is enough, without
    // Contents or Info.plist.
    void infoRefusesWhatIsNoBundle() {
        TreeBuilder tree;
        tree.folder("Foo.bundle");
        tree.file("Plain.app");
        QCOMPARE(AppDiscovery::info(FilePath(tree.path("Foo.bundle"))), std::nullopt);
        QCOMPARE(AppDiscovery::info(FilePath(tree.path("Plain.app"))), std::nullopt);
        QCOMPARE(AppDiscovery::info(FilePath(tree.path("Missing.app"))), std::nullopt);
        QVERIFY(AppDiscovery::info(FilePath(tree.folder("Bare.app"))));
    }

    // The dot after "com.apple" is part of the match, which keeps "com.applesauce.app" out, and
    // the match holds only at the start, which keeps "com.example.apple" out.
    void protectedByAppleIdentifierInAnyCase_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("isProtected");
        QTest::newRow("lowercase") << "com.apple.Safari" << true;
        QTest::newRow("mixed case") << "COM.Apple.mail" << true;
        QTest::newRow("lookalike") << "com.applesauce.app" << false;
        QTest::newRow("other vendor") << "com.example.apple" << false;
    }
    void protectedByAppleIdentifierInAnyCase() {
        QFETCH(QString, identifier);
        QFETCH(bool, isProtected);
        TreeBuilder tree;
        const QString bundle = tree.bundle("Applications/Tool.app", identified(identifier));
        QCOMPARE(AppDiscovery::info(FilePath(bundle))->isProtected, isProtected);
    }

    // The vendor is the first two components, here "com.example". Helpers of that vendor are
    // wanted, except those that are the application itself or lie below its identifier.
    void helperIdentifiersOfTheSameVendor() {
        TreeBuilder tree;
        const QString app = tree.bundle("Editor.app", identified("com.example.editor"));
        const QString login = "Editor.app/Contents/Library/LoginItems/";
        tree.bundle(login + "Helper.app", identified("com.example.editor-helper"));
        // Left out, because "com.example.editor.helper" begins with the application's own
        // identifier and a dot. The hyphen in "com.example.editor-helper" makes that one a
        // separate identifier, which must be listed.
        tree.bundle(login + "Own.app", identified("com.example.editor.helper"));
        tree.bundle(login + "Other.app", identified("com.other.helper"));
        // This is the bare vendor prefix with no component after it, so it is not taken as a
        // helper.
        tree.bundle(login + "Vendor.app", identified("com.example"));
        // Suffix and identifier are matched in any case, and the identifier comes back in
        // lowercase.
        tree.bundle("Editor.app/Contents/XPCServices/Sync.XPC", identified("COM.Example.Sync"));
        tree.bundle("Editor.app/Contents/PlugIns/Share.appex", identified("com.example.share"));
        tree.bundle("Editor.app/Contents/Frameworks/.Hidden/H.app",
                    identified("com.example.hidden"));
        // A linked bundle is read through the link, but nothing is searched below a link.
        tree.bundle("Outside.app", identified("com.example.outside"));
        tree.bundle("Outside.app/Contents/Helpers/Beyond.app", identified("com.example.beyond"));
        tree.link("Editor.app/Contents/Linked.app", tree.path("Outside.app"));
        tree.link("Editor.app/Contents/Folder", tree.path("Outside.app/Contents/Helpers"));
        // Both loops lead back into the bundle. The first must not be entered; the second is read
        // like a bundle and gives the application's own identifier, which is dropped.
        tree.link("Editor.app/Contents/Library/Loop", tree.path("Editor.app/Contents"));
        tree.link("Editor.app/Contents/Library/Loop.app", tree.path("Editor.app"));
        // Six folders below Contents is the deepest place still searched. The next bundle lies one
        // folder further down and must be missing from the result.
        tree.bundle("Editor.app/Contents/1/2/3/4/5/6/Deep.app", identified("com.example.seven"));
        tree.bundle("Editor.app/Contents/1/2/3/4/5/6/7/Deeper.app",
                    identified("com.example.eight"));

        const auto editor = AppDiscovery::info(FilePath(app));
        QCOMPARE(AppDiscovery::helperBundleIDs(*editor, 80),
                 (QStringList{"com.example.editor-helper", "com.example.outside",
                              "com.example.seven", "com.example.share", "com.example.sync"}));
    }

    // Whatever a linked bundle points at, examining it is one read that cannot block: a pipe,
    // a device or a folder in place of its Info.plist gives nothing.
    void linkedBundlesCostOneBoundedReadEach() {
        TreeBuilder tree;
        const QString app = tree.bundle("Editor.app", identified("com.example.editor"));
        // Opening a pipe for reading normally waits for a writer. None exists here, so a plain
        // open would hang the test.
        const QString pipe = tree.folder("Pipe/Contents") + "/Info.plist";
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        tree.folder("Folder/Contents/Info.plist");
        tree.link("Editor.app/Contents/Helpers/A.app", tree.path("Pipe"));
        tree.link("Editor.app/Contents/Helpers/B.app", "/dev/zero");
        tree.link("Editor.app/Contents/Helpers/C.app", tree.path("Folder"));
        tree.link("Editor.app/Contents/Helpers/D.app", tree.path("missing"));
        // Comes after the four links in name order. A limit of 80 reaches it; a limit of 4 is used
        // up by A to D, although none of them yields an identifier.
        tree.bundle("Editor.app/Contents/Helpers/E.app", identified("com.example.e"));
        const auto editor = AppDiscovery::info(FilePath(app));
        QCOMPARE(AppDiscovery::helperBundleIDs(*editor, 80), QStringList{"com.example.e"});
        // Each link counts towards the limit like a bundle.
        QCOMPARE(AppDiscovery::helperBundleIDs(*editor, 4), QStringList());
    }

    void linkedContentsFolderIsNotSearched() {
        TreeBuilder tree;
        tree.bundle("Elsewhere/Real.app/Contents/Helpers/H.app", identified("com.example.helper"));
        const QString app = tree.bundle("Editor.app", identified("com.example.editor"));
        // The whole bundle goes, because its real Contents folder occupies the place where the
        // link is to be made.
        QVERIFY(QDir(app).removeRecursively());
        tree.link("Editor.app/Contents", tree.path("Elsewhere/Real.app/Contents"));
        // Filled in by hand with the path and identifier, so the test does not depend on info()
        // reading a plist through the linked folder.
        AppInfo editor;
        editor.url = FilePath(app);
        editor.bundleID = "com.example.editor";
        QCOMPARE(AppDiscovery::helperBundleIDs(editor, 80), QStringList());
    }

    void helperSearchStopsAtTheLimit() {
        TreeBuilder tree;
        const QString app = tree.bundle("Big.app", identified("com.example.big"));
        // Makes P000 to P080, 81 bundles. The zeros in front make name order equal number order,
        // so a limit of 80 leaves out exactly the last one and the list ends with plugin079.
        for (int i = 0; i < 81; ++i)
            tree.bundle(u"Big.app/Contents/PlugIns/P%1.appex"_s.arg(i, 3, 10, QChar(u'0')),
                        identified(u"com.example.plugin%1"_s.arg(i, 3, 10, QChar(u'0'))));
        const auto helpers = AppDiscovery::helperBundleIDs(*AppDiscovery::info(FilePath(app)), 80);
        QCOMPARE(helpers.size(), 80);
        QCOMPARE(helpers.last(), QString("com.example.plugin079"));
    }

    // A helper that shares the prefix "com.example" is present in each row, yet the result must be
    // empty: the application's identifier needs a third component before its first two can serve
    // as a vendor.
    void noHelpersWithoutAVendor_data() {
        QTest::addColumn<QVariantMap>("info");
        QTest::newRow("no identifier") << QVariantMap();
        QTest::newRow("no dot") << identified("editor");
        QTest::newRow("two components cover every helper") << identified("com.example");
    }
    void noHelpersWithoutAVendor() {
        QFETCH(QVariantMap, info);
        TreeBuilder tree;
        const QString app = tree.bundle("Editor.app", info);
        tree.bundle("Editor.app/Contents/Helpers/H.app", identified("com.example.helper"));
        QCOMPARE(AppDiscovery::helperBundleIDs(*AppDiscovery::info(FilePath(app)), 80),
                 QStringList());
    }
};

// The class is declared in a source file, so the moc output has to be included here, after the
// class, for its slots to be known.
QTEST_MAIN(AppDiscoveryTest)
#include "app_discovery_test.moc"
