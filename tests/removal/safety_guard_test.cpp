/*
 * Checks which paths the guard refuses and with which words, using tables of paths that are not
 * created on disk. Each row builds a fresh guard from the places belonging to a Home and a root,
 * asks it about one path and compares the answer with a verdict text. The first table covers the
 * Library folders, including a root moved to /tmp/demo, and the second the Linux layout. Many rows
 * fit more than one rule, so they also pin the order in which the rules win. A last table covers
 * the two spellings of paths below /private.
 */
#include "removal/safety_guard.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stands for "no refusal": the tests put it in place of an empty optional, so it must differ from
// every text the guard can return.
const QString accepted = u"accepted"_s;
// These texts are compared whole, so a change of wording in the guard has to be repeated here.
const QString notAbsolute = u"not an absolute path"_s;
const QString control = u"path contains control characters"_s;
const QString relative = u"path contains relative components"_s;
const QString topLevel = u"refusing to remove a top-level folder"_s;
const QString systemApplication = u"system application"_s;
const QString appleItem = u"Apple item"_s;
const QString standardFolder = u"refusing to remove a standard Library folder"_s;
const QString outside = u"outside the locations Ornivex manages"_s;

} // namespace

class SafetyGuardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusal_data() {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("verdict");
        // Takes the path and verdict first so that Home and root can default to /Users/u and "/";
        // the columns are still filled in the order declared above.
        const auto row = [](const char* name, const QString& path, const QString& verdict,
                            const QString& home = u"/Users/u"_s, const QString& root = u"/"_s) {
            QTest::newRow(name) << home << root << path << verdict;
        };
        const QString demo = u"/tmp/demo"_s;
        const QString demoHome = u"/tmp/demo/Users/u"_s;

        // An empty path falls under the same rule as a relative one.
        row("empty", u""_s, notAbsolute);
        row("relative", u"relative/path"_s, notAbsolute);
        row("line feed", u"/Users/u/Library/Caches/a\nb"_s, control);
        row("tab", u"/Users/u/Library/Caches/a\tb"_s, control);
        row("delete character", u"/Users/u/Library/Caches/a\u007f"_s, control);
        // U+007F is refused and U+0085 is not, so the check must not be widened to everything
        // Unicode classes as a control character.
        row("C1 characters are printable here", u"/Users/u/Library/Caches/a\u0085"_s, accepted);
        // Such a path is refused, not resolved, even though this one would end up at
        // Preferences/x, inside a location.
        row("parent component", u"/Users/u/Library/Caches/../Preferences/x"_s, relative);
        row("dot component", u"/Users/u/Library/./Caches/x"_s, relative);
        row("dot component in a bundle path", u"/Applications/./Example.app"_s, relative);
        // Extra separators do not change which item is meant, so they are tidied away instead of
        // refused.
        row("doubled and trailing separators", u"/Users/u//Library/Caches/x/"_s, accepted);

        row("file-system root", u"/"_s, topLevel);
        row("file-system root spelled twice", u"//"_s, topLevel);
        // Moving the root to /tmp/demo does not release the real "/": both it and the demo root
        // stay refused.
        row("file-system root under a demo root", u"/"_s, topLevel, demoHome, demo);
        row("home", u"/Users/u/"_s, topLevel);
        row("demo root", u"/tmp/demo"_s, topLevel, demoHome, demo);
        // The Home is reduced to /Users/u before comparing. Dot components are thus tolerated in
        // the Home, though not in the path to be removed.
        row("home given unstandardised", u"/Users/u"_s, topLevel, u"/Users/x/../u/."_s);

        // An item ending in .app is judged by the bundle rule: accepted in ordinary folders,
        // whatever the case of the extension, and refused below the system's folders.
        row("bundle in Applications", u"/Applications/Example.app"_s, accepted);
        row("bundle in Downloads", u"/Users/u/Downloads/Example.app"_s, accepted);
        row("bundle extension in capitals", u"/Applications/Example.APP"_s, accepted);
        row("system bundle", u"/System/Applications/Example.app"_s, systemApplication);
        row("Apple bundle", u"/Library/Apple/System/Example.app"_s, systemApplication);
        row("bundle below /usr", u"/usr/local/Example.app"_s, systemApplication);
        row("bundle below /private", u"/private/var/Example.app"_s, systemApplication);
        // The bundle rule decides first; by its name alone this would be an Apple item.
        row("bundles skip the Apple rule", u"/Applications/com.apple.Example.app"_s, accepted);
        // Three levels below Caches, this would be too deep for an ordinary item, but its name
        // ends in .app and the bundle rule accepts it.
        row("cache folder named like a bundle", u"/Users/u/Library/Caches/a/b/com.example.app"_s,
            accepted);
        row("a leading dot is no extension", u"/Users/u/Documents/.app"_s, outside);
        // The system folders are compared with their real paths, not moved along with the root, so
        // the real /System stays refused and the demo's own copy is accepted.
        row("system prefixes are the real ones under a demo root",
            u"/System/Applications/Example.app"_s, systemApplication, demoHome, demo);
        row("a demo root's System folder is not the system's",
            u"/tmp/demo/System/Applications/Example.app"_s, accepted, demoHome, demo);

        // The name counts as Apple's when it begins with "com.apple.", in any case, also behind
        // "group.". The final dot matters: "com.applesauce" is somebody else's.
        row("Apple preferences", u"/Users/u/Library/Preferences/com.apple.dock.plist"_s, appleItem);
        row("Apple group container", u"/Users/u/Library/Group Containers/group.com.apple.notes"_s,
            appleItem);
        row("Apple item in capitals", u"/Users/u/Library/Preferences/COM.APPLE.x.plist"_s,
            appleItem);
        // The Apple rule comes before the location rule, so the verdict is not "outside".
        row("Apple item outside the locations", u"/Users/u/Documents/com.apple.x"_s, appleItem);
        row("not quite Apple", u"/Users/u/Library/Preferences/com.applesauce.plist"_s, accepted);

        row("location folder", u"/Users/u/Library/Caches"_s, standardFolder);
        row("location folder with trailing separator", u"/Users/u/Library/Caches/"_s,
            standardFolder);
        // One level below Application Support would normally be accepted, but CrashReporter is a
        // location itself, and that check has to win.
        row("location inside another location",
            u"/Users/u/Library/Application Support/CrashReporter"_s, standardFolder);
        row("receipts location", u"/private/var/db/receipts"_s, standardFolder);
        row("receipts location in its /var form", u"/var/db/receipts"_s, standardFolder);
        // Home and item use different spellings of the same folder, so comparing them as plain
        // text would miss the match.
        row("location stored in its /var form, given below /private",
            u"/private/var/root/Library/Caches"_s, standardFolder, u"/var/root"_s);
        row("the Library folder is no location", u"/Users/u/Library"_s, outside);

        row("one level below Caches", u"/Users/u/Library/Caches/com.example.editor"_s, accepted);
        // A nested location accepts items one or two levels down, as Example and Example/Data
        // here; a third level is outside. Other locations accept the first level alone.
        row("two levels below a nested location",
            u"/Users/u/Library/Application Support/Example/Data"_s, accepted);
        row("three levels below a nested location",
            u"/Users/u/Library/Application Support/Example/Data/x"_s, outside);
        row("two levels below a location that is not nested",
            u"/Users/u/Library/Preferences/Example/x.plist"_s, outside);
        // Two levels below Preferences, which is not nested, would be outside. It is accepted
        // because ByHost is a location of its own and the item lies directly in it.
        row("one level below ByHost", u"/Users/u/Library/Preferences/ByHost/com.example.plist"_s,
            accepted);
        row("system Caches is not nested", u"/Library/Caches/Example/x"_s, outside);
        row("system Application Support is nested", u"/Library/Application Support/Example/x"_s,
            accepted);
        row("Documents", u"/Users/u/Documents/file"_s, outside);
        // Locations match by whole path components. A bare prefix test would let CachesX pass for
        // Caches, and likewise the user uu for u further down.
        row("a folder name that merely begins like a location", u"/Users/u/Library/CachesX/x"_s,
            outside);
        row("another user's Caches", u"/Users/uu/Library/Caches/x"_s, outside);
        row("receipt through the /var alias", u"/var/db/receipts/com.example.pkg.bom"_s, accepted);
        row("receipt below /private", u"/private/var/db/receipts/com.example.pkg.bom"_s, accepted);
        row("home below /var, item given below /private",
            u"/private/var/root/Library/Caches/com.example.x"_s, accepted, u"/var/root"_s);

        // Under a demo root the locations move with it: the demo's Caches is managed and the real
        // /Library/Caches no longer is.
        row("demo Caches", u"/tmp/demo/Library/Caches/x"_s, accepted, demoHome, demo);
        row("demo receipts", u"/tmp/demo/private/var/db/receipts/x"_s, accepted, demoHome, demo);
        row("real Caches under a demo root", u"/Library/Caches/x"_s, outside, demoHome, demo);
        row("real receipts under a demo root", u"/var/db/receipts/x"_s, outside, demoHome, demo);
        // The equivalence of /var and /private/var holds at the real root; below /tmp/demo the two
        // are different folders.
        row("no alias inside a demo root", u"/tmp/demo/var/db/receipts/x"_s, outside, demoHome,
            demo);
        row("demo root given with a trailing separator", u"/tmp/demo"_s, topLevel, demoHome,
            u"/tmp/demo/"_s);
    }
    void refusal() {
        QFETCH(QString, home);
        QFETCH(QString, root);
        QFETCH(QString, path);
        QFETCH(QString, verdict);
        const SafetyGuard guard{Places::at(FilePath(home), FilePath(root))};
        QCOMPARE(guard.refusal(FilePath(path)).value_or(accepted), verdict);
        // The yes-or-no form must agree with the refusal text for every row.
        QCOMPARE(guard.isRemovable(FilePath(path)), verdict == accepted);
    }

    // Guards the Linux layout's places with /home/u as the Home (not the real one, so no XDG
    // variable counts) and "/" as the root.
    void desktopRefusal_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("verdict");
        // Differs from the Library wording used above, which names the Library folder.
        const QString standard = u"refusing to remove a standard folder"_s;
        // Puts the cause in brackets, as in "shared with other applications (the user's own
        // files)".
        const auto shared = [](const char* reason) {
            return u"shared with other applications (%1)"_s.arg(QString::fromUtf8(reason));
        };
        const auto row = [](const char* name, const QString& path, const QString& verdict) {
            QTest::newRow(name) << path << verdict;
        };
        // The same depth rule applies below .config: Acme/Writer is two levels down and accepted,
        // Acme/Writer/x is three and outside.
        row("an application's configuration", u"/home/u/.config/gnumeric"_s, accepted);
        row("a vendor's folder for it", u"/home/u/.config/Acme/Writer"_s, accepted);
        row("deeper inside it", u"/home/u/.config/Acme/Writer/x"_s, outside);
        row("an XDG folder", u"/home/u/.local/share"_s, standard);
        // The depth rule alone would accept this folder, but a standard location lies inside it
        // and would be removed along with it.
        row("a folder holding an examined one", u"/home/u/.config/systemd"_s, standard);
        row("an icon size folder", u"/home/u/.local/share/icons/hicolor/48x48/apps"_s, standard);
        row("an icon", u"/home/u/.local/share/icons/hicolor/48x48/apps/x.png"_s, accepted);
        row("the settings database", u"/home/u/.config/dconf"_s,
            shared("the settings database of every GNOME application"));
        // Two levels below .config would pass the depth rule, so the shared rule has to cover the
        // contents of dconf as well as the folder.
        row("inside it", u"/home/u/.config/dconf/user"_s,
            shared("the settings database of every GNOME application"));
        // Recognised by how the name starts, since the rest of it varies.
        row("a KDE service cache by its prefix", u"/home/u/.cache/ksycoca6_en_abc"_s,
            shared("the service cache of every KDE application"));
        // In the Home itself the leading dot decides: .dia is accepted while the plain folder dia
        // further down is outside.
        row("the Home's dot-folder", u"/home/u/.dia"_s, accepted);
        row("the user's folder", u"/home/u/Documents"_s, shared("the user's own files"));
        row("a folder of the user's", u"/home/u/dia"_s, outside);
        row("a Flatpak's data", u"/home/u/.var/app/org.example.Notes"_s, accepted);
        // Only the folder of the whole Flatpak is accepted; a part of it lies one level too deep.
        row("inside a Flatpak's data", u"/home/u/.var/app/org.example.Notes/config"_s, outside);
        row("an AppImage in the Downloads", u"/home/u/Downloads/Joplin.AppImage"_s, accepted);
        // Downloads belongs to the user, and the AppImage in the row above is an exception by its
        // extension. The extension does not help in /usr/bin, which is no location.
        row("another download", u"/home/u/Downloads/Joplin.zip"_s,
            shared("the user's own files"));
        row("an AppImage of the system", u"/usr/bin/tool.appimage"_s, outside);
        row("a vendor's folder in /opt", u"/opt/acme"_s, accepted);
        row("a menu entry of the machine", u"/usr/local/share/applications/acme.desktop"_s,
            accepted);
        // The same file name is accepted below /usr/local/share and refused below /usr/share,
        // where packages put their files.
        row("a menu entry of a package", u"/usr/share/applications/acme.desktop"_s, outside);
        row("a macOS folder", u"/home/u/Library/Caches/x"_s, outside);
    }
    void desktopRefusal() {
        QFETCH(QString, path);
        QFETCH(QString, verdict);
        // The third argument selects the layout; the call without it in the test above yields the
        // Library locations.
        const SafetyGuard guard{
            Places::at(FilePath(u"/home/u"_s), FilePath(u"/"_s), Layout::linux)};
        QCOMPARE(guard.refusal(FilePath(path)).value_or(accepted), verdict);
    }

    void equivalentPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("expected");
        // The path as given comes first and its other spelling second, and the comparison below
        // depends on that order.
        QTest::newRow("below /private")
            << u"/private/var/db"_s << QStringList{u"/private/var/db"_s, u"/var/db"_s};
        QTest::newRow("alias form") << u"/tmp/x"_s << QStringList{u"/tmp/x"_s, u"/private/tmp/x"_s};
        QTest::newRow("etc") << u"/etc/x"_s << QStringList{u"/etc/x"_s, u"/private/etc/x"_s};
        // Only a whole component counts as an alias, otherwise this would gain the unrelated path
        // /etcetera/x.
        QTest::newRow("a name that merely begins like an alias")
            << u"/private/etcetera/x"_s << QStringList{u"/private/etcetera/x"_s};
        // The alias folder alone gets no second spelling; that takes something below it.
        QTest::newRow("the alias folder itself") << u"/var"_s << QStringList{u"/var"_s};
        QTest::newRow("elsewhere") << u"/Users/u"_s << QStringList{u"/Users/u"_s};
    }
    void equivalentPaths() {
        QFETCH(QString, path);
        QFETCH(QStringList, expected);
        QCOMPARE(SafetyGuard::equivalentPaths(path), expected);
    }
};

QTEST_MAIN(SafetyGuardTest)
#include "safety_guard_test.moc"
