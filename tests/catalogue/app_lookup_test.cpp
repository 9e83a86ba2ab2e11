/*
 * Checks how lookUpApp() turns given words into one application or a message saying why there is
 * none. The first test builds a Desktop, a Linux tree with desktop entries, Flatpaks, a snap and
 * an AppImage, lists its applications and looks words up in that list. The second uses application
 * bundles and a list that holds just one of them, so the others can be reached only by path. The
 * answer is a variant: an AppInfo on success, a QString on failure.
 */
#include "catalogue/app_discovery.h"
#include "catalogue/app_lookup.h"
#include "catalogue/appimage_source.h"
#include "catalogue/linux_apps.h"
#include "support/linux_tree.h"
#include "support/tree_builder.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A desktop with one application of each kind the lookup tells apart, a Flatpak installed
// twice under one id, two entries that share a name, and names that differ from others only
// in letter case.
struct Desktop {
    // Owns the files on disk. The paths in the listed applications point into it, so a Desktop
    // must outlive the lookups made with it.
    LinuxTree linux;
    // Depends on where the tree lies, because the prefix is made from the AppImage's path. It is
    // known only after construction.
    QString joplinEntryID;

    Desktop() {
        linux.desktopEntry(u"/usr/share/applications/gnumeric.desktop"_s,
                           {u"Type=Application"_s, u"Name=Gnumeric"_s, u"Exec=gnumeric"_s});
        // Name, desktop file id and package name all differ here, so a lookup by one cannot
        // succeed by way of another.
        linux.desktopEntry(u"/usr/share/applications/org.gnome.Evince.desktop"_s,
                           {u"Type=Application"_s, u"Name=Document Viewer"_s, u"Exec=evince"_s});
        linux.package(u"evince"_s, {u"/usr/share/applications/org.gnome.Evince.desktop"_s});
        // In a vendor's subfolder: the id is "acme-tool", never the file's own name.
        linux.desktopEntry(u"/usr/share/applications/acme/tool.desktop"_s,
                           {u"Type=Application"_s, u"Name=Acme Tool"_s, u"Exec=acme-tool"_s});
        // The same name as the Evince entry apart from case. An exact spelling must pick one of
        // them; a spelling that fits neither must be refused as ambiguous.
        linux.desktopEntry(u"/usr/share/applications/dv-legacy.desktop"_s,
                           {u"Type=Application"_s, u"Name=DOCUMENT VIEWER"_s, u"Exec=dv"_s});
        // Named like the snap in another case, which the snap's name comes before.
        linux.desktopEntry(u"/usr/share/applications/telly-remote.desktop"_s,
                           {u"Type=Application"_s, u"Name=TELLY"_s, u"Exec=tr"_s});
        // Both entries are called "Viewer", so the name alone cannot decide, and the message has
        // to tell them apart by path and id.
        for (const char* id : {"viewer-one", "viewer-two"})
            linux.desktopEntry(u"/usr/share/applications/"_s + QLatin1StringView(id) +
                                   u".desktop"_s,
                               {u"Type=Application"_s, u"Name=Viewer"_s, u"Exec=v"_s});
        // Notes is deployed for the user and for the system under one id; Paint, below, exists
        // once, so its id is enough to find it.
        for (const QString& base : {u"~/.local/share/flatpak"_s, u"/var/lib/flatpak"_s})
            flatpak(base, u"org.example.Notes"_s);
        flatpak(u"/var/lib/flatpak"_s, u"org.example.Paint"_s);
        linux.file(u"/snap/telly/current/meta/snap.yaml"_s,
                   "name: telly\nversion: '4.2'\napps:\n  telly:\n    command: x\n");
        linux.desktopEntry(u"/var/lib/snapd/desktop/applications/telly_telly.desktop"_s,
                           {u"Type=Application"_s, u"Name=Telly"_s, u"Exec=/snap/bin/telly"_s});
        const QString joplin = linux.file(u"~/Downloads/Joplin-2.12.19.AppImage"_s);
        // The entry's id is the prefix for this very path followed by "-Joplin", and its Exec line
        // names the same file. This ties the entry to the AppImage, which is then listed under the
        // file's path.
        joplinEntryID = AppImageSource::integrationPrefix(FilePath(joplin)) + u"-Joplin"_s;
        linux.desktopEntry(u"~/.local/share/applications/"_s + joplinEntryID + u".desktop"_s,
                           {u"Type=Application"_s, u"Name=Joplin"_s, u"Exec="_s + joplin});
        // Lies outside the folders that are searched for entries, so the file exists but does not
        // appear in the list.
        linux.desktopEntry(u"/opt/unlisted/unlisted.desktop"_s,
                           {u"Type=Application"_s, u"Name=Unlisted"_s, u"Exec=u"_s});
    }

    // Writes one deployment: its metadata, and the same desktop entry both inside the deployment
    // and in the exports folder of the installation. The name is what follows the second dot, so
    // "org.example.Notes" is called "Notes".
    void flatpak(const QString& base, const QString& id) {
        const QString deploy = base + u"/app/"_s + id + u"/current/active"_s;
        linux.file(deploy + u"/metadata"_s, ("[Application]\nname=" + id + "\n").toUtf8());
        for (const QString& folder :
             {deploy + u"/export/share/applications/"_s, base + u"/exports/share/applications/"_s})
            linux.desktopEntry(folder + id + u".desktop"_s,
                               {u"Type=Application"_s, u"Name="_s + id.section(u'.', 2),
                                u"Exec=/usr/bin/flatpak run "_s + id});
    }

    // Lists through the real code, with the folders and the package database both rooted in the
    // tree, so the applications of the machine running the test stay out.
    QList<AppInfo> apps() const {
        return LinuxApps::installedApps(linux.places().xdg,
                                        PackageDatabase(FilePath(linux.root())));
    }
};

// "~/x" and "/x" as the tree's paths; anything else is a piece of the expected message.
QString expanded(const LinuxTree& linux, const QString& written) {
    // Pieces of a message start with a quotation mark, a space or a letter and pass through
    // unchanged. A piece such as "/usr/share/x.desktop  x" is expanded as a whole, and the id
    // after the path stays as it is.
    return written.startsWith(u'/') || written.startsWith(u'~') ? linux.path(written) : written;
}

} // namespace

class AppLookupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // `found` is the path of the application named, or a failure message's pieces after "!".
    void desktopApplicationsAnswerToEveryNameTheyHave_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("found");
        // Has no installation folder in front, so the rows can put it behind either the user's or
        // the system's.
        const QString notes = u"/app/org.example.Notes/current/active"_s;
        const QString paint = u"/var/lib/flatpak/app/org.example.Paint/current/active"_s;
        const QString gnumeric = u"/usr/share/applications/gnumeric.desktop"_s;
        QTest::newRow("name") << u"Gnumeric"_s << QStringList{gnumeric};
        QTest::newRow("desktop file id") << u"gnumeric"_s << QStringList{gnumeric};
        QTest::newRow("desktop file id with .desktop")
            << u"gnumeric.desktop"_s << QStringList{gnumeric};
        // The id is the path below the applications folder with the slash turned into a hyphen:
        // "acme/tool.desktop" gives "acme-tool". The next row checks that "tool" alone finds
        // nothing.
        QTest::newRow("id of an entry in a subfolder")
            << u"acme-tool.desktop"_s
            << QStringList{u"/usr/share/applications/acme/tool.desktop"_s};
        QTest::newRow("a subfolder entry's file name is no id")
            << u"tool"_s
            << QStringList{u"!"_s, u"no listed application is named or identified as \"tool\""_s};
        QTest::newRow("package name")
            << u"evince"_s << QStringList{u"/usr/share/applications/org.gnome.Evince.desktop"_s};
        QTest::newRow("Flatpak id") << u"org.example.Paint"_s << QStringList{paint};
        QTest::newRow("Flatpak id in another letter case, with .desktop")
            << u"ORG.EXAMPLE.PAINT.desktop"_s << QStringList{paint};
        // "telly" is exactly the snap's own name, while "TELLY" fits only when case is ignored.
        // The exact match wins, so there is no ambiguity.
        QTest::newRow("snap name, before the names in another case")
            << u"telly"_s << QStringList{u"/snap/telly/current"_s};
        QTest::newRow("snap desktop file id")
            << u"telly_telly.desktop"_s << QStringList{u"/snap/telly/current"_s};
        // A placeholder, since rows are made before a Desktop exists. The test puts the real id in
        // its place.
        QTest::newRow("integrated AppImage's desktop file id")
            << u"JOPLIN_ENTRY"_s << QStringList{u"~/Downloads/Joplin-2.12.19.AppImage"_s};
        QTest::newRow("own file") << u"~/Downloads/Joplin-2.12.19.AppImage"_s
                                  << QStringList{u"~/Downloads/Joplin-2.12.19.AppImage"_s};
        QTest::newRow("desktop entry's path") << gnumeric << QStringList{gnumeric};
        QTest::newRow("one of two Flatpaks by its deployment")
            << u"~/.local/share/flatpak"_s + notes
            << QStringList{u"~/.local/share/flatpak"_s + notes};
        // The id fits two deployments, so the message must offer both paths. The row above shows
        // that such a path then settles the choice.
        QTest::newRow("a Flatpak id installed twice")
            << u"org.example.Notes"_s
            << QStringList{u"!"_s,
                           u"\"org.example.Notes\" names 2 applications; give the path of one:"_s,
                           u"/var/lib/flatpak"_s + notes + u"  org.example.Notes"_s,
                           u"~/.local/share/flatpak"_s + notes + u"  org.example.Notes"_s};
        QTest::newRow("a name two entries share")
            << u"Viewer"_s
            << QStringList{u"!"_s, u"\"Viewer\" names 2 applications"_s,
                           u"/usr/share/applications/viewer-one.desktop  viewer-one"_s,
                           u"/usr/share/applications/viewer-two.desktop  viewer-two"_s};
        // Fits the name "Paint" once case is ignored, and nothing else.
        QTest::newRow("name in another letter case") << u"paint"_s << QStringList{paint};
        QTest::newRow("an exact name before the same name in another case")
            << u"DOCUMENT VIEWER"_s << QStringList{u"/usr/share/applications/dv-legacy.desktop"_s};
        // Neither entry has this exact spelling, so both fit equally and neither may be chosen
        // silently.
        QTest::newRow("a name several have in other letter cases")
            << u"document viewer"_s
            << QStringList{u"!"_s, u"\"document viewer\" names 2 applications"_s,
                           u"/usr/share/applications/dv-legacy.desktop  dv-legacy"_s,
                           u"/usr/share/applications/org.gnome.Evince.desktop  org.gnome.Evince"_s};
        QTest::newRow("nothing")
            << u"Frob"_s
            << QStringList{u"!"_s, u"no listed application is named or identified as \"Frob\""_s};
        // Being a readable desktop file is not enough: a path must belong to a listed application.
        QTest::newRow("an entry the desktop does not list")
            << u"/opt/unlisted/unlisted.desktop"_s
            << QStringList{u"!"_s, u" is no application bundle"_s};
    }
    void desktopApplicationsAnswerToEveryNameTheyHave() {
        QFETCH(QString, words);
        QFETCH(QStringList, found);
        const Desktop desktop;
        // The tree's place is known only now, so the placeholder and the paths are resolved here.
        const QString given =
            words == u"JOPLIN_ENTRY" ? desktop.joplinEntryID : expanded(desktop.linux, words);
        const auto result = lookUpApp(given, desktop.apps(), std::nullopt, FilePath(u"/"_s));
        const QString* failure = std::get_if<QString>(&result);
        // Rows without "!" expect an application and end at the return below; what follows deals
        // with failures.
        if (found.first() != u"!") {
            // The message is printed only if there is one, as the pointer is null when the lookup
            // succeeds.
            QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
            QCOMPARE(std::get<AppInfo>(result).url.path(), expanded(desktop.linux, found.first()));
            return;
        }
        QVERIFY(failure);
        // Skips the "!". The pieces are searched for one by one, so their order in the message is
        // not checked.
        for (const QString& piece : found.mid(1))
            QVERIFY2(failure->contains(expanded(desktop.linux, piece)), qPrintable(*failure));
    }

    void bundlesAnswerToNameIdentifierAndPath() {
        TreeBuilder tree;
        const QString writer =
            tree.bundle(u"Applications/Writer.app"_s, {{"CFBundleIdentifier", "com.acme.writer"}});
        const QString apple =
            tree.bundle(u"Applications/Notes.app"_s, {{"CFBundleIdentifier", "com.apple.Notes"}});
        const QString own =
            tree.bundle(u"Applications/Ornivex.app"_s, {{"CFBundleIdentifier", "org.ornivex"}});
        const QString cache = tree.folder(u"Library/Caches/com.acme.writer"_s);
        // Only Writer is listed. Notes and Ornivex exist on disk, so they can be reached by path
        // but not by name.
        const QList<AppInfo> listed{*AppDiscovery::info(FilePath(writer))};
        const std::optional<QString> ownID = u"org.ornivex"_s;
        const FilePath applications(tree.path(u"Applications"_s));
        // Turns both outcomes into text, a path or a message, so one comparison covers either and
        // a failure shows what came back.
        const auto urlOf = [&](const QString& words) {
            const auto result = lookUpApp(words, listed, ownID, applications);
            return std::holds_alternative<AppInfo>(result) ? std::get<AppInfo>(result).url.path()
                                                           : std::get<QString>(result);
        };
        QCOMPARE(urlOf(u"Writer"_s), writer);
        QCOMPARE(urlOf(u"COM.ACME.WRITER"_s), writer);
        QCOMPARE(urlOf(u"writer"_s), writer);
        // A relative bundle path is read from the disk even when the list does not hold it.
        QCOMPARE(urlOf(u"Writer.app"_s), writer);
        // The message repeats the words as given, here a relative path, and the full path in the
        // two cases below.
        QCOMPARE(urlOf(u"Notes.app"_s),
                 u"Notes.app belongs to the system or to Ornivex and is never scanned"_s);
        // Refused because its identifier equals the own identifier passed to the lookup, not
        // because of its name.
        QCOMPARE(urlOf(own), own + u" belongs to the system or to Ornivex and is never scanned"_s);
        QCOMPARE(urlOf(apple),
                 apple + u" belongs to the system or to Ornivex and is never scanned"_s);
        // The folder is named exactly like Writer's identifier, but a path must not be matched by
        // its last component.
        QCOMPARE(urlOf(cache), cache + u" is no application bundle"_s);
        // The beginning of an identifier is not enough: "com.acme" must not find
        // "com.acme.writer".
        QCOMPARE(urlOf(u"com.acme"_s),
                 u"no listed application is named or identified as \"com.acme\""_s);
    }
};

QTEST_MAIN(AppLookupTest)
#include "app_lookup_test.moc"
