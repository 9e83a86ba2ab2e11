/*
 * Sets up a Linux desktop with packaged, Flatpak, snap and AppImage applications in a throw-away
 * tree and checks which files a scan attributes to one of them. Desktop writes the installed
 * applications in its constructor; a test then adds the files they leave and calls scan(). That
 * loads the application list from the tree, picks one entry, treats the rest as the others and
 * returns the finds as text. Since the list is loaded anew on each call, entries must be written
 * before scan() but may be added after construction.
 */
#include "catalogue/appimage_source.h"
#include "model/load_app_list.h"
#include "model/scan_app.h"
#include "support/linux_tree.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Installed: Gnumeric (package), Konsole (package, KDE's file names), Dia (package, a dot
// folder), Notes (user Flatpak), Telly (snap), Joplin (integrated AppImage), and two programs
// of one vendor whose window class is the same ("acme"), so that what that class names is
// theirs together.
struct Desktop {
    LinuxTree linux;
    // The AppImage's full path inside the tree. prefix() is computed from it, so it has to be set
    // before that is called.
    QString joplin;

    Desktop() {
        // Writes a desktop entry and records it as a package's file. `more` adds lines after Exec,
        // such as the window class the two Acme programs share.
        const auto app = [&](const QString& id, const QString& name, const QString& exec,
                             const QStringList& more = {}) {
            const QString entry = u"/usr/share/applications/"_s + id + u".desktop"_s;
            linux.desktopEntry(entry, QStringList{u"Type=Application"_s, u"Name="_s + name,
                                                  u"Exec="_s + exec} + more);
            // The package is named after the identifier's last dotted part in lower case:
            // org.gnome.Dia gives "dia", and acme-draw, having no dot, stays as it is.
            linux.package(id.section(u'.', -1).toLower(), {entry});
        };
        app(u"gnumeric"_s, u"Gnumeric"_s, u"gnumeric %U"_s);
        app(u"org.kde.konsole"_s, u"Konsole"_s, u"konsole"_s);
        app(u"org.gnome.Dia"_s, u"Dia"_s, u"dia %F"_s);
        app(u"acme-draw"_s, u"Acme Draw"_s, u"acme-draw"_s, {u"StartupWMClass=acme"_s});
        app(u"acme-paint"_s, u"Acme Paint"_s, u"acme-paint"_s, {u"StartupWMClass=acme"_s});
        const QString notes = u"~/.local/share/flatpak/app/org.example.Notes/current/active"_s;
        linux.file(notes + u"/metadata"_s, "[Application]\nname=org.example.Notes\ncommand=notes\n");
        linux.desktopEntry(notes + u"/export/share/applications/org.example.Notes.desktop"_s,
                           {u"Type=Application"_s, u"Name=Notes"_s,
                            u"Exec=flatpak run org.example.Notes"_s});
        linux.file(u"/snap/telly/current/meta/snap.yaml"_s, "name: telly\n");
        linux.desktopEntry(u"/var/lib/snapd/desktop/applications/telly_telly.desktop"_s,
                           {u"Type=Application"_s, u"Name=Telly"_s, u"Exec=/snap/bin/telly"_s});
        // file() returns the real path, which the entry's Exec line needs: a "~" written there
        // would not lead into the tree.
        joplin = linux.file(u"~/Applications/Joplin-2.12.AppImage"_s);
        linux.desktopEntry(u"~/.local/share/applications/"_s + prefix() + u"-Joplin.desktop"_s,
                           {u"Type=Application"_s, u"Name=Joplin"_s, u"Exec="_s + joplin});
    }
    // Depends on where this tree lies, so the test rows cannot spell it out and write PREFIX in
    // its place.
    QString prefix() const { return AppImageSource::integrationPrefix(FilePath(joplin)); }

    // The leftovers of the application `id` as "path kind [x]", paths written as in `path`.
    QStringList scan(const QString& id) const {
        const QList<AppInfo> listed = loadAppList(linux.places(), {}, u"app.ornivex.Ornivex"_s);
        // Accepts a name as well as an identifier, which lets a row ask for "Joplin". The first
        // match in the list is taken.
        const auto selected = std::find_if(listed.begin(), listed.end(),
                                           [&](const AppInfo& app) { return app.bundleID == id || app.name == id; });
        // Stops the run, since an application that was never listed must not pass for one without
        // leftovers, and the end iterator must not be dereferenced below.
        if (selected == listed.end())
            qFatal("%s is not listed", qPrintable(id));
        QList<AppInfo> others = listed;
        // The application must not be among the others, or it could count as sharing its files
        // with itself.
        others.removeAt(selected - listed.begin());
        QStringList lines;
        for (const Leftover& item : scanApp(*selected, others, linux.places(), {.computeSizes = false}).items) {
            QString path = item.url.path();
            // Home is tested first because it lies inside the root. Its .dia folder becomes
            // "~/.dia" rather than "/home/u/.dia", while a folder outside it keeps its leading
            // slash, as in "/opt/gnumeric".
            path = path.startsWith(linux.home()) ? u"~"_s + path.mid(linux.home().size())
                                                 : path.mid(linux.root().size());
            // "[x]" marks a find that is preselected; a line without it is reported but left
            // unchecked.
            lines.append(path + u' ' + rawValue(item.match) +
                         (item.isRecommended() ? u" [x]"_s : QString()));
        }
        return lines;
    }
};

} // namespace

class XdgScanTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that once per
    // row. In a written file, the text up to the first line break is the path and the rest the
    // contents.
    void findsWhatEachKindOfApplicationLeaves_data() {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QStringList>("written");  // files made in the tree
        QTest::addColumn<QStringList>("expected"); // the scan's lines, in order
        // The folder gnumeric-extra and the user's own Documents/gnumeric are near-misses and must
        // stay out, while a log with the bare name counts. Expected lines run from configuration
        // through data and state to cache.
        QTest::newRow("configuration, cache, data and state by the program's name")
            << u"gnumeric"_s
            << QStringList{u"~/.config/gnumeric/prefs"_s, u"~/.cache/gnumeric/x"_s,
                           u"~/.local/share/gnumeric/y"_s, u"~/.local/state/gnumeric.log"_s,
                           u"~/.config/gnumeric-extra/z"_s, u"~/Documents/gnumeric/mine.gnumeric"_s}
            << QStringList{u"~/.config/gnumeric name [x]"_s, u"~/.local/share/gnumeric name [x]"_s,
                           u"~/.local/state/gnumeric.log name [x]"_s, u"~/.cache/gnumeric name [x]"_s};
        // Endings such as "rc", "staterc" and "sshconfig" may follow the program's name directly,
        // but konsolerc2 may not. Of the toolkit's kxmlgui5 folder only the child konsole is
        // claimed, never the folder itself.
        QTest::newRow("KDE's glued names, a vendor folder and a toolkit folder's child")
            << u"org.kde.konsole"_s
            << QStringList{u"~/.config/konsolerc"_s, u"~/.local/state/konsolestaterc"_s,
                           u"~/.config/konsolesshconfig"_s, u"~/.local/share/kxmlgui5/konsole/konsoleui.rc"_s,
                           u"~/.config/konsolerc2"_s, u"~/.config/kdeglobals"_s}
            << QStringList{u"~/.config/konsolerc name [x]"_s, u"~/.config/konsolesshconfig name [x]"_s,
                           u"~/.local/share/kxmlgui5/konsole name [x]"_s,
                           u"~/.local/state/konsolestaterc name [x]"_s};
        QTest::newRow("the Home's own dot-folder, not the user's folder of that name")
            << u"org.gnome.Dia"_s << QStringList{u"~/.dia/persistence"_s, u"~/dia/drawing.dia"_s}
            << QStringList{u"~/.dia name [x]"_s};
        // Notes.Devel begins with the same identifier but is another application's folder, so a
        // prefix match would be wrong.
        QTest::newRow("a Flatpak's data by its exact id")
            << u"org.example.Notes"_s
            << QStringList{u"~/.var/app/org.example.Notes/config/x"_s,
                           u"~/.var/app/org.example.Notes.Devel/config/x"_s}
            << QStringList{u"~/.var/app/org.example.Notes bundleID [x]"_s};
        QTest::newRow("a snap's data by its name")
            << u"telly"_s << QStringList{u"~/snap/telly/common/x"_s, u"~/snap/tellyx/y"_s}
            << QStringList{u"~/snap/telly bundleID [x]"_s};
        // File names such as sheets and recalc say nothing about the application, so the command
        // has to: a full path, a bare name, or a path behind the "-" with which systemd ignores a
        // failing exit. The entry that starts dia stays out.
        QTest::newRow("autostart, units and menu entries by what they start")
            << u"gnumeric"_s
            << QStringList{u"~/.config/autostart/sheets.desktop\n[Desktop Entry]\nExec=/usr/bin/gnumeric --background"_s,
                           u"~/.config/autostart/other.desktop\n[Desktop Entry]\nExec=dia"_s,
                           u"~/.config/systemd/user/recalc.service\n[Service]\nExecStart=-/usr/bin/gnumeric --ssconvert"_s,
                           u"~/.local/share/applications/gnumeric-files.desktop\n[Desktop Entry]\nExec=gnumeric %F"_s}
            << QStringList{u"~/.config/autostart/sheets.desktop launchTarget [x]"_s,
                           u"~/.local/share/applications/gnumeric-files.desktop launchTarget [x]"_s,
                           u"~/.config/systemd/user/recalc.service launchTarget [x]"_s};
        // The manifest's own name does not contain the program's; its "path" value decides. The
        // last file breaks off in the middle of its JSON and must be passed over without upsetting
        // the scan.
        QTest::newRow("a browser's host manifest by the program it starts")
            << u"gnumeric"_s
            << QStringList{u"~/.config/chromium/NativeMessagingHosts/org.gnome.sheets.json\n{\"name\": \"org.gnome.sheets\", \"path\": \"/usr/bin/gnumeric\", \"type\": \"stdio\"}"_s,
                           u"~/.mozilla/native-messaging-hosts/org.example.other.json\n{\"path\": \"/usr/bin/other-tool\"}"_s,
                           u"~/.mozilla/native-messaging-hosts/broken.json\n{\"path\": "_s}
            << QStringList{u"~/.config/chromium/NativeMessagingHosts/org.gnome.sheets.json launchTarget [x]"_s};
        // The AppImage and its menu entry are not among the written files because Desktop creates
        // them. Only the settings and the icon are added here.
        QTest::newRow("an AppImage, its integration entry and icons")
            << u"Joplin"_s
            << QStringList{u"~/.config/Joplin/settings.json"_s,
                           u"~/.local/share/icons/hicolor/256x256/apps/PREFIX_joplin.png"_s}
            << QStringList{u"~/Applications/Joplin-2.12.AppImage bundleID [x]"_s,
                           u"~/.local/share/applications/PREFIX-Joplin.desktop bundleID [x]"_s,
                           u"~/.local/share/icons/hicolor/256x256/apps/PREFIX_joplin.png bundleID [x]"_s,
                           u"~/.config/Joplin name [x]"_s};
        // Both Acme programs declare the window class "acme", so that folder is listed without a
        // mark, whereas acme-draw.conf names one of them alone and is preselected.
        QTest::newRow("what two applications share is unchecked")
            << u"acme-draw"_s << QStringList{u"~/.config/acme/x"_s, u"~/.config/acme-draw.conf"_s}
            << QStringList{u"~/.config/acme name"_s, u"~/.config/acme-draw.conf name [x]"_s};
        QTest::newRow("/opt unless a package owns it")
            << u"gnumeric"_s << QStringList{u"/opt/gnumeric/bin/x"_s, u"/opt/konsole/y"_s}
            << QStringList{u"/opt/gnumeric name [x]"_s};
    }
    void findsWhatEachKindOfApplicationLeaves() {
        QFETCH(QString, app);
        QFETCH(QStringList, written);
        QFETCH(QStringList, expected);
        Desktop desktop;
        desktop.linux.package(u"konsole-opt"_s, {u"/opt/konsole"_s});
        for (QString line : written) {
            // Done before the split because the placeholder stands in the path. The loop variable
            // is a copy, so the row's own list keeps its text.
            line.replace(u"PREFIX"_s, desktop.prefix());
            const QString path = line.section(u'\n', 0, 0);
            // A row without a line break yields empty contents, which is passed on explicitly and
            // so replaces the default "x" of file().
            desktop.linux.file(path, line.section(u'\n', 1).toUtf8());
        }
        for (QString& line : expected)
            line.replace(u"PREFIX"_s, desktop.prefix());
        QCOMPARE(desktop.scan(app), expected);
    }

    // Named like the application, every one of these is still what all applications share.
    void neverClaimsWhatTheDesktopShares() {
        Desktop desktop;
        // Two of these paths end in the program's own name, one in the Trash and one in Flatpak's
        // repository, to show that a match inside a shared folder does not count either.
        const QStringList shared{
            u"~/.config/dconf/user"_s, u"~/.config/gtk-3.0/bookmarks"_s, u"~/.config/pulse/cookie"_s,
            u"~/.config/mimeapps.list"_s, u"~/.config/QtProject.conf"_s, u"~/.cache/fontconfig/x"_s,
            u"~/.cache/mesa_shader_cache/index"_s, u"~/.cache/ksycoca5_en_x"_s,
            u"~/.local/share/recently-used.xbel"_s, u"~/.local/share/gvfs-metadata/home"_s,
            u"~/.local/share/Trash/files/gnumeric"_s, u"~/.local/share/flatpak/repo/gnumeric"_s};
        for (const QString& path : shared)
            desktop.linux.file(path);
        // A program named like a shared folder claims nothing of it either.
        desktop.linux.desktopEntry(u"/usr/share/applications/pulse.desktop"_s,
                                   {u"Type=Application"_s, u"Name=Pulse"_s, u"Exec=pulse"_s});
        desktop.linux.desktopEntry(u"/usr/share/applications/dconf.desktop"_s,
                                   {u"Type=Application"_s, u"Name=dconf"_s, u"Exec=dconf-editor"_s});
        // Nothing else in this tree belongs to gnumeric, so an empty list is the whole answer. The
        // two programs added above must get nothing from ~/.config/pulse or ~/.config/dconf.
        QCOMPARE(desktop.scan(u"gnumeric"_s), QStringList());
        QCOMPARE(desktop.scan(u"pulse"_s), QStringList());
        QCOMPARE(desktop.scan(u"dconf"_s), QStringList());
    }
};

QTEST_MAIN(XdgScanTest)
#include "xdg_scan_test.moc"
