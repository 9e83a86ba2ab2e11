/*
 * Builds a make-believe Linux installation in a folder tree and checks which applications
 * LinuxApps::installedApps reports for it, under which names, kinds and paths. Machine's
 * constructor writes desktop entries, package records, Flatpaks, snaps and AppImages; apps() then
 * scans that tree for a chosen locale and desktop list, and describe() flattens a record into one
 * line so that a whole result can be compared at once. Each test makes its own Machine, so nothing
 * carries over between them. An entry added to the constructor changes the full list expected by
 * the first test.
 */
#include "catalogue/appimage_source.h"
#include "catalogue/linux_apps.h"
#include "support/linux_tree.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The machine of every test: one application of each kind, and the entries the desktop
// would not show.
struct Machine {
    LinuxTree linux;
    // The full path of the Joplin AppImage as linux.file() returned it. The constructor needs it
    // twice more, for the name and for the Exec line of the entry that integrates it.
    QString joplin;

    Machine() {
        // Name[de] is there for the German test, which expects "Tabellen" as the name. GenericName
        // is bait: "Spreadsheet" must not turn up among the application's names.
        linux.desktopEntry(u"/usr/share/applications/gnumeric.desktop"_s,
                           {u"Type=Application"_s, u"Name=Gnumeric"_s, u"Name[de]=Tabellen"_s,
                            u"GenericName=Spreadsheet"_s, u"Exec=gnumeric %U"_s});
        // One package, two entries shown and a hidden one: one application, named after the
        // entry that bears the package's name.
        linux.desktopEntry(u"/usr/share/applications/org.gnome.Evince.desktop"_s,
                           {u"Type=Application"_s, u"Name=Document Viewer"_s, u"Exec=evince %U"_s,
                            u"StartupWMClass=evince-window"_s});
        // Shown and owned by the same package as Evince, so it makes no record of its own; its
        // name and program are added to Evince's allNames instead.
        linux.desktopEntry(u"/usr/share/applications/evince-tools.desktop"_s,
                           {u"Type=Application"_s, u"Name=Evince Tools"_s, u"Exec=evince-tools"_s});
        // NoDisplay keeps this entry out entirely: neither "Previewer" nor "evince-previewer" is
        // expected among the package's names, although the package owns the file.
        linux.desktopEntry(u"/usr/share/applications/org.gnome.Evince-previewer.desktop"_s,
                           {u"Type=Application"_s, u"Name=Previewer"_s, u"NoDisplay=true"_s,
                            u"Exec=evince-previewer"_s});
        // Owning the entry's file is what turns its record from kind desktopEntry into kind
        // package, with the package's name in the last column of the described line.
        linux.package(u"gnumeric"_s, {u"/usr/share/applications/gnumeric.desktop"_s});
        linux.package(u"evince"_s, {u"/usr/share/applications/org.gnome.Evince.desktop"_s,
                                    u"/usr/share/applications/evince-tools.desktop"_s,
                                    u"/usr/share/applications/org.gnome.Evince-previewer.desktop"_s});
        // Not shown: hidden by the user's own copy, only for another desktop, a missing TryExec,
        // a link rather than an application.
        linux.desktopEntry(u"/usr/share/applications/retired.desktop"_s,
                           {u"Type=Application"_s, u"Name=Retired"_s, u"Exec=retired"_s});
        // The same file name gives the same id, "retired", and the user's folder takes precedence
        // over /usr/share. So Hidden=true here suppresses the complete entry above rather than
        // adding a second, empty one.
        linux.desktopEntry(u"~/.local/share/applications/retired.desktop"_s, {u"Hidden=true"_s});
        // Missing from the default scan, which names no desktop, and present once KDE is in the
        // list.
        linux.desktopEntry(u"/usr/share/applications/kdeonly.desktop"_s,
                           {u"Type=Application"_s, u"Name=KDE Only"_s, u"Exec=k"_s,
                            u"OnlyShowIn=KDE;"_s});
        // Unlike its neighbours this one is shown by default: with no desktop named, NotShowIn has
        // nothing to match. It disappears when GNOME is among the desktops.
        linux.desktopEntry(u"/usr/share/applications/notgnome.desktop"_s,
                           {u"Type=Application"_s, u"Name=Not GNOME"_s, u"Exec=n"_s,
                            u"NotShowIn=GNOME;"_s});
        // No file called missing-program is created in the tree, so TryExec cannot be satisfied
        // and the entry is dropped.
        linux.desktopEntry(u"/usr/share/applications/missing.desktop"_s,
                           {u"Type=Application"_s, u"Name=Missing"_s, u"Exec=missing"_s,
                            u"TryExec=missing-program"_s});
        // The counterpart of the entry before it: TryExec names a program that does exist, which
        // shows that TryExec alone does not hide an entry.
        linux.desktopEntry(u"/usr/share/applications/present.desktop"_s,
                           {u"Type=Application"_s, u"Name=Present"_s, u"Exec=present"_s,
                            u"TryExec=present"_s});
        // Has to be in the tree for "Present" to be listed; without it the TryExec above would
        // fail like the one of "Missing".
        linux.file(u"/usr/bin/present"_s);
        linux.desktopEntry(u"/usr/share/applications/website.desktop"_s,
                           {u"Type=Link"_s, u"Name=Website"_s, u"URL=https://example.org"_s});
        // A vendor's subfolder gives the id "acme-tool".
        linux.desktopEntry(u"/usr/share/applications/acme/tool.desktop"_s,
                           {u"Type=Application"_s, u"Name=Acme Tool"_s, u"Exec=/opt/acme/tool"_s});
        // The user's own entry.
        linux.desktopEntry(u"~/.local/share/applications/backup-script.desktop"_s,
                           {u"Type=Application"_s, u"Name=Backup"_s,
                            u"Exec=env LANG=C python3 /home/u/bin/backup.py"_s});
        // Flatpaks, user and system; the exported copy is what the desktop opens.
        for (const auto& [base, id] : {std::pair{u"~/.local/share/flatpak"_s, u"org.example.Notes"_s},
                                       std::pair{u"/var/lib/flatpak"_s, u"org.example.Paint"_s}}) {
            // For the user's Notes this is
            // ~/.local/share/flatpak/app/org.example.Notes/current/active, the folder that the
            // record's url is expected to name, rather than the desktop entry.
            const QString deploy = base + u"/app/"_s + id + u"/current/active"_s;
            // section(u'.', 2) keeps what follows the second dot, so org.example.Notes gives
            // "Notes" and the command "notes-run". That differs from the "flatpak" in the Exec
            // lines below, so the test can tell which of the two the executable name was taken
            // from.
            linux.file(deploy + u"/metadata"_s,
                       ("[Application]\nname=" + id + "\ncommand=" + id.section(u'.', 2).toLower() +
                        "-run\nruntime=org.example.Platform/x86_64/1\n")
                           .toUtf8());
            // The copy inside the deployed folder. It has the same content as the exported one
            // below, so a record pointing to the wrong copy is noticed by its path alone.
            linux.desktopEntry(deploy + u"/export/share/applications/"_s + id + u".desktop"_s,
                               {u"Type=Application"_s, u"Name="_s + id.section(u'.', 2),
                                u"Exec=/usr/bin/flatpak run "_s + id});
            linux.desktopEntry(base + u"/exports/share/applications/"_s + id + u".desktop"_s,
                               {u"Type=Application"_s, u"Name="_s + id.section(u'.', 2),
                                u"Exec=/usr/bin/flatpak run "_s + id});
        }
        // A snap with its entry, and a base snap that is no application.
        linux.file(u"/snap/telly/current/meta/snap.yaml"_s,
                   "name: telly\nversion: '4.2'\ntitle: Telly TV\napps:\n  telly:\n    command: x\n");
        // The entry's file name repeats the snap's name, yet the record's id is expected to be
        // plain "telly". The title "Telly TV" from snap.yaml joins the names after the entry's
        // own.
        linux.desktopEntry(u"/var/lib/snapd/desktop/applications/telly_telly.desktop"_s,
                           {u"Type=Application"_s, u"Name=Telly"_s,
                            u"Exec=/snap/bin/telly %U"_s});
        linux.file(u"/snap/core22/current/meta/snap.yaml"_s, "name: core22\ntype: base\n");
        // AppImages: one alone in ~/Applications, one integrated from ~/Downloads.
        linux.file(u"~/Applications/Obsidian-1.4.16-x86_64.AppImage"_s);
        joplin = linux.file(u"~/Downloads/Joplin-2.12.19.AppImage"_s);
        // The file name begins with the prefix computed from the AppImage's path, and Exec names
        // that same path. The expected list has one Joplin of kind appImage and no separate
        // desktopEntry beside it. The AppImage must be written first, as both values come from the
        // path it returned.
        linux.desktopEntry(
            u"~/.local/share/applications/"_s +
                AppImageSource::integrationPrefix(FilePath(joplin)) + u"-Joplin.desktop"_s,
            {u"Type=Application"_s, u"Name=Joplin"_s, u"Exec="_s + joplin + u" %U"_s,
             u"Icon=joplin"_s});
    }

    // Works on a copy of the tree's directories, so the locale and desktops of one call do not
    // reach the next. Each call scans the tree afresh. The defaults, locale "C" and no desktop,
    // give untranslated names and leave OnlyShowIn entries out. The package database is rooted in
    // the tree too, so packages of the real machine play no part.
    QList<AppInfo> apps(const QString& locale = u"C"_s, const QStringList& desktops = {}) const {
        XdgDirectories xdg = linux.places().xdg;
        xdg.locale = locale;
        xdg.currentDesktops = desktops;
        return LinuxApps::installedApps(xdg, PackageDatabase(FilePath(linux.root())));
    }
};

// Gives "name | kind | id | path | package or installation", with "-" for an absent value. Paths
// are written relative to the Home folder or the tree's root, which makes the expected text
// independent of where the tree was created.
QString describe(const AppInfo& app, const LinuxTree& linux) {
    // Home is tested first so that its paths become "~/...". The other branch cuts as many
    // characters as the root has without comparing them, so it expects a path inside the tree.
    const auto shown = [&](const QString& path) {
        return path.startsWith(linux.home()) ? u"~"_s + path.mid(linux.home().size())
                                             : path.mid(linux.root().size());
    };
    // The package name wins over the installation, so the last column reads "evince" for a package
    // and "user" or "system" for a Flatpak.
    return QStringList{app.name, rawValue(app.kind), app.bundleID.value_or(u"-"_s),
                       shown(app.url.path()), app.packageName.value_or(app.installation.value_or(u"-"_s))}
        .join(u" | ");
}

} // namespace

class LinuxAppsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Compares the complete list, so an extra record, a missing one or a different order fails
    // alike. Evince's three entries come out as a single line, and the order is by shown name, not
    // by kind or by folder.
    void oneApplicationPerInstalledThing() {
        const Machine machine;
        QStringList described;
        for (const AppInfo& app : machine.apps())
            described.append(describe(app, machine.linux));
        // A Flatpak is located by its deployed folder, while its desktop entry is checked
        // separately in the names test.
        const QString notes = u"~/.local/share/flatpak/app/org.example.Notes/current/active"_s;
        const QString paint = u"/var/lib/flatpak/app/org.example.Paint/current/active"_s;
        QCOMPARE(described,
                 (QStringList{
                     u"Acme Tool | desktopEntry | acme-tool | /usr/share/applications/acme/tool.desktop | -"_s,
                     u"Backup | desktopEntry | backup-script | ~/.local/share/applications/backup-script.desktop | -"_s,
                     u"Document Viewer | package | org.gnome.Evince | /usr/share/applications/org.gnome.Evince.desktop | evince"_s,
                     u"Gnumeric | package | gnumeric | /usr/share/applications/gnumeric.desktop | gnumeric"_s,
                     u"Joplin | appImage | - | ~/Downloads/Joplin-2.12.19.AppImage | -"_s,
                     u"Not GNOME | desktopEntry | notgnome | /usr/share/applications/notgnome.desktop | -"_s,
                     u"Notes | flatpak | org.example.Notes | "_s + notes + u" | user"_s,
                     u"Obsidian | appImage | - | ~/Applications/Obsidian-1.4.16-x86_64.AppImage | -"_s,
                     u"Paint | flatpak | org.example.Paint | "_s + paint + u" | system"_s,
                     u"Present | desktopEntry | present | /usr/share/applications/present.desktop | -"_s,
                     u"Telly | snap | telly | /snap/telly/current | -"_s,
                 }));
    }

    void desktopDecidesWhatIsShown() {
        const Machine machine;
        const auto names = [](const QList<AppInfo>& apps) {
            QStringList list;
            for (const AppInfo& app : apps)
                list.append(app.name);
            return list;
        };
        // GNOME stands second in the list on purpose: NotShowIn has to be compared with each
        // desktop named, not just with the first.
        const QStringList onGnome = names(machine.apps(u"C"_s, {u"ubuntu"_s, u"GNOME"_s}));
        QVERIFY(!onGnome.contains(u"Not GNOME"_s));
        QVERIFY(!onGnome.contains(u"KDE Only"_s));
        // The positive half: without it, a scan that dropped OnlyShowIn entries on every desktop
        // would pass too.
        QVERIFY(names(machine.apps(u"C"_s, {u"KDE"_s})).contains(u"KDE Only"_s));
    }

    void namesComeFromTheEntryThePackageAndTheProgram() {
        const Machine machine;
        // The locale carries a territory and an encoding, while the entry offers just Name[de];
        // the lookup has to fall back from de_DE.UTF-8 to de.
        const QList<AppInfo> german = machine.apps(u"de_DE.UTF-8"_s);
        // The id asked for has to be in the list, because the found record is dereferenced
        // directly. AppImages have no id, and an absent one never equals a string, so they are
        // passed over.
        const auto find = [&](const QString& id) {
            return *std::find_if(german.begin(), german.end(),
                                 [&](const AppInfo& app) { return app.bundleID == id; });
        };
        const AppInfo gnumeric = find(u"gnumeric"_s);
        QCOMPARE(gnumeric.name, u"Tabellen"_s);
        // The translated name comes first, then the untranslated one, then "gnumeric". The program
        // and the package share that last spelling, and it is listed once.
        QCOMPARE(gnumeric.allNames, (QStringList{u"Tabellen"_s, u"Gnumeric"_s, u"gnumeric"_s}));
        QCOMPARE(gnumeric.desktopFile->path(), machine.linux.path(u"/usr/share/applications/gnumeric.desktop"_s));
        // Every entry of the package adds its names; the generic name never does.
        const AppInfo evince = find(u"org.gnome.Evince"_s);
        // The entry that named the application gives its names first: the title, the window class,
        // then "evince". The second shown entry's title and program follow.
        QCOMPARE(evince.allNames, (QStringList{u"Document Viewer"_s, u"evince-window"_s, u"evince"_s,
                                               u"Evince Tools"_s, u"evince-tools"_s}));
        // A script is known by its own name, not its interpreter's.
        QCOMPARE(find(u"backup-script"_s).executableName, u"backup"_s);
        const AppInfo notes = find(u"org.example.Notes"_s);
        // Taken from the command in the Flatpak's metadata; the Exec line would have given
        // "flatpak" for any such application.
        QCOMPARE(notes.executableName, u"notes-run"_s);
        QCOMPARE(notes.desktopFile->path(),
                 machine.linux.path(u"~/.local/share/flatpak/exports/share/applications/org.example.Notes.desktop"_s));
        QCOMPARE(find(u"telly"_s).allNames, (QStringList{u"Telly"_s, u"telly"_s, u"Telly TV"_s}));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it for the meta-object code to be compiled.
QTEST_MAIN(LinuxAppsTest)
#include "linux_apps_test.moc"
