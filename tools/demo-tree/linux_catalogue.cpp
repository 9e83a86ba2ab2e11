/*
 * Builds in memory the Linux desktop that the demo tree imitates, and touches no disk itself.
 * Small helpers turn paths, sizes and contents into File records; apps() groups those an installer
 * put down, and entries() groups leftovers and the decoys that must stay. packages() calls both
 * and derives from them the file list of each distribution package. Every record keeps its path in
 * the "~/" or "/" form, while text that names a program or icon by its place gets the root put in
 * front, so all three functions must be given the same root. Nothing is cached: each call builds
 * its lists anew.
 */
#include "linux_catalogue.h"

#include "app_icon.h"
#include "base/file_path.h"
#include "catalogue/appimage_source.h"

#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace LinuxCatalogue {

namespace {

// Launchers and units run programs by their place on the disk; in the tree that is below the
// root, so the scan reads the same paths a real desktop would have.
struct Disk {
    // Absolute and without a slash at the end, because absolute() glues paths that start with a
    // slash straight onto it.
    QString root;

    // Only for paths written inside a file's contents or passed to integrationPrefix(). A File's
    // own path stays in the short form, so passing it through here first would put the root into
    // it too early.
    QString absolute(const QString& path) const {
        // Dropping only the tilde keeps the slash that separates Home from the rest: with the root
        // /tmp/tree, "~/.config/Beacon" becomes /tmp/tree/home/demo/.config/Beacon.
        if (path.startsWith(u"~/"))
            return root + u'/' + homeFolder() + path.mid(1);
        // Anything else must begin with a slash: "/opt/Beacon/beacon" becomes
        // /tmp/tree/opt/Beacon/beacon, whereas a relative path would run into the root's last
        // folder name.
        return root + path;
    }
};

// Callers give only the keys that differ, each as a finished "Key=value" line. Nothing is escaped
// or checked here, so a value must already follow the desktop entry syntax.
QByteArray desktopEntry(const QStringList& lines) {
    // The group header has to come before any key, so the two fixed lines go first. join() puts
    // line breaks only between lines, hence the extra one that ends the last.
    return (QStringList{u"[Desktop Entry]"_s, u"Type=Application"_s} + lines).join(u'\n').toUtf8() +
           '\n';
}

// For files whose contents matter to a reader, such as launchers and settings. The size stays 0
// because the contents decide the length.
File text(const QString& path, const QByteArray& contents) {
    return {path, 0, contents, false};
}
// For files of which only the path and the size count. The empty contents are what make the size
// apply, so the bytes do not have the format the file's extension suggests.
File data(const QString& path, qint64 size) {
    return {path, size, {}, false};
}
// Like data(), but marked executable. The bytes are still only filler of the given size, so the
// result can be found as a program but not run.
File program(const QString& path, qint64 size) {
    return {path, size, {}, true};
}
// The PNG bytes travel in the `text` field, so an icon is written from real contents and its size
// stays 0. Each application that has an icon here uses a number of its own.
File icon(const QString& path, int number) {
    return {path, 0, AppIcon::png(number), false};
}

// Reason and package stay empty, which marks the entry as something the scan should report for
// `app`. The name must match App::name letter for letter; a misspelt one would read as an
// application that is gone.
Entry leftover(const QString& app, const QString& path, QList<File> files) {
    return {app, path, std::move(files), {}, {}};
}
// The empty application name is what makes an entry a decoy. The package stays empty too, so
// packages() does not pick up its files.
Entry decoy(const QString& path, const QString& reason, QList<File> files) {
    return {{}, path, std::move(files), reason, {}};
}
// A decoy whose reason is built from the package name, for example "the package acme-writer owns
// it". The name is also stored by itself, because packages() compares it with App::package to add
// these files to that package's list.
Entry packaged(const QString& path, const QString& package, QList<File> files) {
    return {{}, path, std::move(files), u"the package "_s + package + u" owns it"_s, package};
}

// Shared by apps() and entries(), so the name derived from the path is the same in both. These two
// strings are set up during static initialisation; code that runs before main() in another source
// file must not call either function.
const QString waveformImage = u"~/Applications/Waveform_Studio-11.0.4-x86_64.AppImage"_s;
const QString tallyImage = u"~/Applications/QuickTally-0.9-x86_64.AppImage"_s;

// The name desktop integration tools give what they install for an AppImage.
QString integrated(const Disk& disk, const QString& image) {
    // The prefix is taken from the image's full path inside the tree, not from the short form.
    // Asking AppImageSource for it, rather than writing it out here, keeps the made-up file names
    // in step with what the program itself computes.
    return AppImageSource::integrationPrefix(FilePath(disk.absolute(image)));
}

// `installation` is /var/lib/flatpak for the whole system or ~/.local/share/flatpak for one user.
QString flatpakDeploy(const QString& installation, const QString& id) {
    // On a real system `current` and `active` are symbolic links. File cannot describe a link, so
    // here they become ordinary folders, and the path through them still reads the same.
    return installation + u"/app/"_s + id + u"/current/active"_s;
}

// Makes the files of one deployed Flatpak: metadata, launcher, icon and program. The id names the
// launcher and the icon and stands in the metadata, so these agree by construction; `command`
// likewise names both the program file and the command in the metadata and the launcher.
QList<File> flatpak(const QString& installation, const QString& id, const QString& name,
                    const QString& command, int iconNumber) {
    // Keeps the "~/" of a user installation at the front, so the paths built from it are still in
    // the short form.
    const QString deploy = flatpakDeploy(installation, id);
    // Flatpak exports launchers and icons from this folder to the desktop, so they belong here and
    // not under files/, where the program itself lies.
    const QString exported = deploy + u"/export/share"_s;
    // The metadata is filled in with arg(), but the launcher is joined with plus signs because its
    // %F must survive as a field code. The @@ marks around %F tell --file-forwarding which
    // arguments are files to pass into the sandbox.
    return {
        text(deploy + u"/metadata"_s,
             u"[Application]\nname=%1\nruntime=org.freedesktop.Platform/x86_64/23.08\n"
             "sdk=org.freedesktop.Sdk/x86_64/23.08\ncommand=%2\n"_s.arg(id, command)
                 .toUtf8()),
        text(exported + u"/applications/"_s + id + u".desktop"_s,
             desktopEntry({u"Name="_s + name,
                           u"Exec=/usr/bin/flatpak run --branch=stable --arch=x86_64 --command="_s +
                               command + u" --file-forwarding "_s + id + u" @@ %F @@"_s,
                           u"Icon="_s + id, u"X-Flatpak="_s + id})),
        icon(exported + u"/icons/hicolor/128x128/apps/"_s + id + u".png"_s, iconNumber),
        program(deploy + u"/files/bin/"_s + command, 604'160),
    };
}

} // namespace

// Has no slash at either end; Disk::absolute() adds the one before it and relies on the path for
// the one after. A few decoys in entries() spell out /home/demo in their contents, so a change
// here must be made there as well.
const QString& homeFolder() {
    // Created on the first call and kept until the program ends, so the reference handed out stays
    // valid. It can also be used during static initialisation.
    static const QString folder = u"home/demo"_s;
    return folder;
}

// Seven sources become five kinds: where a Flatpak or a menu entry is installed, for the system or
// for one user, matters to the tree's layout but not to the kind.
AppKind kindOf(Source source) {
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a Source is added.
    switch (source) {
    case Source::package:
        return AppKind::package;
    case Source::systemFlatpak:
    case Source::userFlatpak:
        return AppKind::flatpak;
    case Source::snap:
        return AppKind::snap;
    case Source::appImage:
        return AppKind::appImage;
    case Source::userEntry:
    case Source::systemEntry:
        return AppKind::desktopEntry;
    }
    // Reaching this is undefined behaviour, so `source` must hold one of the named enumerators and
    // not a number cast to the type.
    Q_UNREACHABLE();
}

// The root matters for two things only: the icon path in the snap's launcher and the prefix that
// serves as Waveform Studio's id. Everything else is the same for any root.
QList<App> apps(const QString& root) {
    const Disk disk{root};
    // Needed in two forms: short, as the path of the icon file, and absolute, in the launcher's
    // Icon line. One constant keeps the launcher pointing at the file that is written.
    const QString snapIcon = u"/snap/stardrifter/current/meta/gui/icon.png"_s;
    // The fields are given by position: source, name, id, package, files. An application from a
    // package must have its package name filled in, since packages() matches on it; the others
    // leave it empty. The names are repeated in entries() as the owners of leftovers, so a name
    // changed here has to change there too.
    return {
        {Source::package,
         u"Acme Writer"_s,
         u"acme-writer"_s,
         u"acme-writer"_s,
         {program(u"/usr/bin/acme-writer"_s, 742'912),
          text(u"/usr/share/applications/acme-writer.desktop"_s,
               desktopEntry({u"Name=Acme Writer"_s, u"Name[de]=Acme Schreiber"_s,
                             u"GenericName=Word Processor"_s,
                             u"Comment=Write letters and reports"_s, u"Exec=acme-writer %F"_s,
                             u"Icon=acme-writer"_s, u"Categories=Office;WordProcessor;GTK;"_s,
                             u"MimeType=application/x-acme-document;"_s})),
          icon(u"/usr/share/icons/hicolor/128x128/apps/acme-writer.png"_s, 0),
          data(u"/usr/share/acme-writer/templates/Letter.awt"_s, 18'340)}},
        {Source::package,
         u"Ledgerly"_s,
         u"org.fernbrook.Ledgerly"_s,
         u"ledgerly"_s,
         {program(u"/usr/bin/ledgerly"_s, 387'264),
          text(u"/usr/share/applications/org.fernbrook.Ledgerly.desktop"_s,
               desktopEntry({u"Name=Ledgerly"_s, u"GenericName=Personal Finance"_s,
                             u"Exec=ledgerly %U"_s, u"Icon=org.fernbrook.Ledgerly"_s,
                             u"Categories=Qt;KDE;Office;Finance;"_s})),
          icon(u"/usr/share/icons/hicolor/128x128/apps/org.fernbrook.Ledgerly.png"_s, 3)}},
        {Source::systemFlatpak,
         u"Pixel Forge"_s,
         u"org.quarrytone.PixelForge"_s,
         {},
         flatpak(u"/var/lib/flatpak"_s, u"org.quarrytone.PixelForge"_s, u"Pixel Forge"_s,
                 u"pixelforge"_s, 2)},
        {Source::userFlatpak,
         u"Relay"_s,
         u"com.brightloom.Relay"_s,
         {},
         flatpak(u"~/.local/share/flatpak"_s, u"com.brightloom.Relay"_s, u"Relay"_s, u"relay"_s,
                 9)},
        {Source::snap,
         u"Star Drifter"_s,
         u"stardrifter"_s,
         {},
         {text(u"/snap/stardrifter/current/meta/snap.yaml"_s,
               "name: stardrifter\nversion: 1.0.3\ntitle: Star Drifter\n"
               "summary: Drift between the stars\ntype: app\napps:\n  stardrifter:\n"
               "    command: bin/stardrifter\n"),
          icon(snapIcon, 4), program(u"/snap/stardrifter/current/bin/stardrifter"_s, 943'200),
          text(u"/var/lib/snapd/desktop/applications/stardrifter_stardrifter.desktop"_s,
               desktopEntry({u"Name=Star Drifter"_s,
                             u"Exec=env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/"
                             "stardrifter_stardrifter.desktop /snap/bin/stardrifter %U"_s,
                             u"Icon="_s + disk.absolute(snapIcon),
                             u"X-SnapInstanceName=stardrifter"_s, u"Categories=Game;"_s}))}},
        // The AppImages and the hand-installed programs are their own files: what the scan
        // reports for them is in `entries`.
        {Source::appImage, u"Waveform Studio"_s, integrated(disk, waveformImage), {}, {}},
        {Source::appImage, u"QuickTally"_s, {}, {}, {}},
        {Source::userEntry, u"Halcyra Mail"_s, u"halcyra-mail"_s, {}, {}},
        {Source::systemEntry, u"Beacon"_s, u"beacon"_s, {}, {}},
    };
}

// The root reaches the file names of Waveform Studio's launcher and icon as well as the contents
// of several files, so lists made for two different roots cannot be mixed.
QList<Entry> entries(const QString& root) {
    const Disk disk{root};
    // The same call gives Waveform Studio its id in apps(). Here it begins the names of the
    // launcher and the icon and appears in the Icon line, which ties all of them to one image.
    const QString waveform = integrated(disk, waveformImage);
    // Used in the launcher, the user service and the browser manifest. The service is called
    // plumleaf-sync and does not mention Beacon in its name, so the program path in ExecStart is
    // what connects it to the application.
    const QString beacon = disk.absolute(u"/opt/Beacon/beacon"_s);
    // Ends with a slash so that a file name can be added directly. Icons installed for the whole
    // system are listed in apps() instead, with the package that brought them.
    const QString userIcons = u"~/.local/share/icons/hicolor/128x128/apps/"_s;
    // An entry that is a single file has its path written twice, as the entry and as its only
    // file, and the two must stay equal. For a folder, every file listed must lie below it. The
    // AppImages are entries themselves, unlike packaged programs, because no installer put them
    // down or would remove them.
    return {
        // Acme Writer (a package): its own folders, and an autostart entry known only by
        // the program it runs.
        leftover(u"Acme Writer"_s, u"~/.config/acme-writer"_s,
                 {data(u"~/.config/acme-writer/settings.ini"_s, 1'204),
                  data(u"~/.config/acme-writer/recent.xml"_s, 2'311)}),
        leftover(u"Acme Writer"_s, u"~/.cache/acme-writer"_s,
                 {data(u"~/.cache/acme-writer/thumbnails/0001.png"_s, 15'732),
                  data(u"~/.cache/acme-writer/spelling.db"_s, 262'144)}),
        leftover(u"Acme Writer"_s, u"~/.local/share/acme-writer"_s,
                 {data(u"~/.local/share/acme-writer/autosave/Untitled 3.awd"_s, 73'482),
                  data(u"~/.local/share/acme-writer/autosave/Quarterly Report.awd"_s, 219'937)}),
        leftover(u"Acme Writer"_s, u"~/.config/autostart/document-autosave.desktop"_s,
                 {text(u"~/.config/autostart/document-autosave.desktop"_s,
                       desktopEntry({u"Name=Autosave"_s, u"Exec=acme-writer --autosave-daemon"_s,
                                     u"X-GNOME-Autostart-enabled=true"_s}))}),

        // Ledgerly (a KDE package): file names glued to the program's, and a folder of a
        // toolkit that holds one per application.
        leftover(u"Ledgerly"_s, u"~/.config/ledgerlyrc"_s,
                 {text(u"~/.config/ledgerlyrc"_s, "[General]\nLastBook=Household.ledger\n")}),
        leftover(u"Ledgerly"_s, u"~/.local/state/ledgerlystaterc"_s,
                 {text(u"~/.local/state/ledgerlystaterc"_s, "[MainWindow]\nState=AAAA/wAA\n")}),
        leftover(u"Ledgerly"_s, u"~/.local/share/ledgerly"_s,
                 {data(u"~/.local/share/ledgerly/books/Household.ledger"_s, 689'402),
                  data(u"~/.local/share/ledgerly/books/Household.ledger.bak"_s, 672'115)}),
        leftover(u"Ledgerly"_s, u"~/.local/share/kxmlgui5/ledgerly"_s,
                 {data(u"~/.local/share/kxmlgui5/ledgerly/ledgerlyui.rc"_s, 3'118)}),

        // The Flatpaks keep what they make in their own data folder.
        leftover(
            u"Pixel Forge"_s, u"~/.var/app/org.quarrytone.PixelForge"_s,
            {data(u"~/.var/app/org.quarrytone.PixelForge/config/pixelforge/settings.json"_s, 2'950),
             data(u"~/.var/app/org.quarrytone.PixelForge/cache/previews/Sunset.pfpreview"_s,
                  404'576),
             data(u"~/.var/app/org.quarrytone.PixelForge/data/pixelforge/Shared Brushes.db"_s,
                  204'800)}),
        leftover(u"Relay"_s, u"~/.var/app/com.brightloom.Relay"_s,
                 {data(u"~/.var/app/com.brightloom.Relay/config/Relay/config.json"_s, 1'843),
                  data(u"~/.var/app/com.brightloom.Relay/data/Relay/Messages.sqlite"_s, 1'183'584),
                  data(u"~/.var/app/com.brightloom.Relay/cache/Relay/Cache.db"_s, 356'352)}),

        leftover(u"Star Drifter"_s, u"~/snap/stardrifter"_s,
                 {data(u"~/snap/stardrifter/common/saves/slot1.sav"_s, 131'072),
                  data(u"~/snap/stardrifter/42/.config/stardrifter/settings.cfg"_s, 611)}),

        // Waveform Studio: an AppImage a desktop integration tool added to the menu.
        leftover(u"Waveform Studio"_s, waveformImage, {program(waveformImage, 1'211'840)}),
        leftover(u"Waveform Studio"_s,
                 u"~/.local/share/applications/"_s + waveform + u"-Waveform_Studio.desktop"_s,
                 {text(u"~/.local/share/applications/"_s + waveform + u"-Waveform_Studio.desktop"_s,
                       desktopEntry({u"Name=Waveform Studio"_s,
                                     u"Exec="_s + disk.absolute(waveformImage) + u" %F"_s,
                                     u"Icon="_s + waveform + u"_waveform-studio"_s,
                                     u"X-AppImage-Version=11.0.4"_s,
                                     u"Categories=AudioVideo;Audio;"_s}))}),
        leftover(u"Waveform Studio"_s, userIcons + waveform + u"_waveform-studio.png"_s,
                 {icon(userIcons + waveform + u"_waveform-studio.png"_s, 1)}),
        leftover(u"Waveform Studio"_s, u"~/.config/Waveform Studio"_s,
                 {data(u"~/.config/Waveform Studio/settings.json"_s, 4'410),
                  data(u"~/.config/Waveform Studio/recent-projects.json"_s, 911)}),

        // QuickTally: an AppImage only downloaded, known by its file's name alone.
        leftover(u"QuickTally"_s, tallyImage, {program(tallyImage, 176'128)}),
        leftover(u"QuickTally"_s, u"~/.config/QuickTally"_s,
                 {data(u"~/.config/QuickTally/tallies.csv"_s, 4'410)}),

        // Halcyra Mail: a menu entry the user wrote for a program of their own.
        leftover(u"Halcyra Mail"_s, u"~/.local/share/applications/halcyra-mail.desktop"_s,
                 {text(u"~/.local/share/applications/halcyra-mail.desktop"_s,
                       desktopEntry({u"Name=Halcyra Mail"_s, u"Exec=halcyra %u"_s,
                                     u"Icon=halcyra-mail"_s, u"Categories=Network;Email;"_s}))}),
        leftover(u"Halcyra Mail"_s, userIcons + u"halcyra-mail.png"_s,
                 {icon(userIcons + u"halcyra-mail.png"_s, 6)}),
        leftover(u"Halcyra Mail"_s, u"~/.halcyra"_s,
                 {data(u"~/.halcyra/accounts.json"_s, 734),
                  data(u"~/.halcyra/mailboxes/inbox.mbox"_s, 858'176)}),
        leftover(u"Halcyra Mail"_s, u"~/.config/halcyra-mail"_s,
                 {data(u"~/.config/halcyra-mail/filters.conf"_s, 611)}),

        // Beacon: unpacked into /opt by hand for every user, with a menu entry of the machine,
        // a user service and the browsers' way to reach it.
        leftover(
            u"Beacon"_s, u"/usr/local/share/applications/beacon.desktop"_s,
            {text(u"/usr/local/share/applications/beacon.desktop"_s,
                  desktopEntry({u"Name=Beacon"_s, u"Exec="_s + beacon + u" %U"_s,
                                u"Icon="_s + disk.absolute(u"/opt/Beacon/resources/beacon.png"_s),
                                u"StartupWMClass=Beacon"_s, u"Categories=Network;"_s}))}),
        leftover(u"Beacon"_s, u"/opt/Beacon"_s,
                 {program(u"/opt/Beacon/beacon"_s, 512'384),
                  icon(u"/opt/Beacon/resources/beacon.png"_s, 5),
                  data(u"/opt/Beacon/resources/app.asar"_s, 945'728)}),
        leftover(u"Beacon"_s, u"~/.config/Beacon"_s,
                 {data(u"~/.config/Beacon/Preferences"_s, 2'210),
                  data(u"~/.config/Beacon/Local Storage/leveldb/000003.log"_s, 24'576)}),
        leftover(u"Beacon"_s, u"~/.cache/beacon"_s,
                 {data(u"~/.cache/beacon/Cache/data_0"_s, 262'144)}),
        leftover(u"Beacon"_s, u"~/.config/systemd/user/plumleaf-sync.service"_s,
                 {text(u"~/.config/systemd/user/plumleaf-sync.service"_s,
                       (u"[Unit]\nDescription=Background sync\n\n[Service]\nExecStart="_s + beacon +
                        u" --background-sync\n\n[Install]\nWantedBy=default.target\n"_s)
                           .toUtf8())}),
        leftover(u"Beacon"_s, u"~/.config/chromium/NativeMessagingHosts/com.plumleaf.beacon.json"_s,
                 {text(u"~/.config/chromium/NativeMessagingHosts/com.plumleaf.beacon.json"_s,
                       (u"{\"name\": \"com.plumleaf.beacon\", \"path\": \""_s + beacon +
                        u"\", \"type\": \"stdio\"}\n"_s)
                           .toUtf8())}),

        // Orbitfin Notes: purged with the package manager, which never touches a Home folder,
        // so no listed application owns what it left.
        leftover(u"Orbitfin Notes"_s, u"~/.config/orbitfin-notes"_s,
                 {data(u"~/.config/orbitfin-notes/notes.conf"_s, 1'320)}),
        leftover(u"Orbitfin Notes"_s, u"~/.local/share/orbitfin-notes"_s,
                 {data(u"~/.local/share/orbitfin-notes/notes.db"_s, 245'760)}),
        leftover(u"Orbitfin Notes"_s, u"~/.cache/orbitfin-notes"_s,
                 {data(u"~/.cache/orbitfin-notes/search-index"_s, 90'112)}),

        // What every application shares, some of it named like one of them: taking any of
        // these with one application would damage the others, or the user's own files.
        packaged(u"/opt/acme-writer"_s, u"acme-writer"_s,
                 {data(u"/opt/acme-writer/dictionaries/en_GB.dic"_s, 504'331)}),
        decoy(u"~/Documents/Acme Writer"_s, u"the user's own documents"_s,
              {data(u"~/Documents/Acme Writer/Letter to Sam.awd"_s, 73'482)}),
        decoy(u"~/Pictures/Pixel Forge"_s, u"the user's own pictures"_s,
              {data(u"~/Pictures/Pixel Forge/Sunset.pfd"_s, 970'016)}),
        decoy(u"~/.local/share/Trash"_s, u"the Trash"_s,
              {data(u"~/.local/share/Trash/files/acme-writer.conf"_s, 412),
               text(u"~/.local/share/Trash/info/acme-writer.conf.trashinfo"_s,
                    "[Trash Info]\nPath=/home/demo/.config/acme-writer.conf\n"
                    "DeletionDate=2024-05-01T10:10:10\n")}),
        decoy(u"~/.var/app/com.brightloom.Relay.Devel"_s,
              u"another edition, a Flatpak of its own"_s,
              {data(u"~/.var/app/com.brightloom.Relay.Devel/config/Relay/config.json"_s, 1'013)}),
        decoy(u"~/.config/dconf"_s, u"the settings database of every GNOME application"_s,
              {data(u"~/.config/dconf/user"_s, 8'192)}),
        decoy(
            u"~/.config/gtk-3.0"_s, u"settings and bookmarks of every GTK 3 application"_s,
            {text(u"~/.config/gtk-3.0/bookmarks"_s, "file:///home/demo/Documents/Acme%20Writer\n"),
             text(u"~/.config/gtk-3.0/settings.ini"_s,
                  "[Settings]\ngtk-application-prefer-dark-theme=0\n")}),
        decoy(u"~/.config/mimeapps.list"_s, u"the default application of every file type"_s,
              {text(u"~/.config/mimeapps.list"_s,
                    "[Default Applications]\napplication/x-acme-document=acme-writer.desktop\n"
                    "x-scheme-handler/mailto=halcyra-mail.desktop\n")}),
        decoy(u"~/.config/kdeglobals"_s, u"settings of every KDE application"_s,
              {text(u"~/.config/kdeglobals"_s, "[General]\nColorScheme=BreezeLight\n")}),
        decoy(u"~/.config/QtProject.conf"_s, u"settings of every Qt application's file dialogs"_s,
              {text(u"~/.config/QtProject.conf"_s,
                    "[FileDialog]\nlastVisited=file:///home/demo/Documents\n")}),
        decoy(u"~/.config/pulse"_s, u"the sound server's settings"_s,
              {data(u"~/.config/pulse/cookie"_s, 256)}),
        decoy(u"~/.config/user-dirs.dirs"_s, u"where the user's folders are"_s,
              {text(u"~/.config/user-dirs.dirs"_s, "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n")}),
        decoy(
            u"~/.cache/fontconfig"_s, u"the font cache of every application"_s,
            {data(u"~/.cache/fontconfig/4c599c202bc5c08e2d34565a40eac3b2-le64.cache-8"_s, 45'121)}),
        decoy(u"~/.cache/mesa_shader_cache"_s, u"the graphics driver's shader cache"_s,
              {data(u"~/.cache/mesa_shader_cache/index"_s, 1'310'720)}),
        decoy(u"~/.cache/thumbnails"_s, u"the thumbnails every viewer shares"_s,
              {data(u"~/.cache/thumbnails/normal/0b5e4a1f2c44d1b9e570f3a8c2d9b61a.png"_s, 22'019)}),
        decoy(u"~/.cache/ksycoca5_en_Z3pBeBZ8"_s, u"the service cache of every KDE application"_s,
              {data(u"~/.cache/ksycoca5_en_Z3pBeBZ8"_s, 524'288)}),
        decoy(u"~/.local/share/recently-used.xbel"_s, u"the recent files of every application"_s,
              {text(u"~/.local/share/recently-used.xbel"_s,
                    "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n  <bookmark "
                    "href=\"file:///home/demo/Documents/Acme%20Writer/Letter%20to%20Sam.awd\"/>\n"
                    "</xbel>\n")}),
        decoy(u"~/.local/share/gvfs-metadata"_s, u"file metadata of every GTK application"_s,
              {data(u"~/.local/share/gvfs-metadata/home"_s, 32'768)}),
        decoy(u"~/.local/share/flatpak/repo"_s, u"every Flatpak application of the user"_s,
              {text(u"~/.local/share/flatpak/repo/config"_s,
                    "[core]\nrepo_version=1\nmode=bare-user-only\n")}),
    };
}

// Gives one package for each application with Source::package, in the order of apps(). Its files
// are those the application lists, followed by those of the decoys marked with the same package.
QList<Package> packages(const QString& root) {
    QList<Package> list;
    // Turns plain file paths into a full listing in which each folder comes before what lies in
    // it. It expects paths from "/"; a "~/" path would be listed as if "~" were a folder.
    const auto withFolders = [](const QList<QString>& files) {
        // dpkg begins its lists with "/." for the root folder. The loop below never produces it,
        // so it is put in by hand.
        QList<QString> paths{u"/."_s};
        // Lives for one call only, so a folder such as /usr is listed once in each package but may
        // appear in several packages, as on a real system.
        QSet<QString> seen;
        for (const QString& file : files) {
            // Starting at 1 passes over the leading slash, which would give an empty folder name.
            // For "/usr/bin/ledgerly" the slashes at 4 and 8 give "/usr" and "/usr/bin"; the next
            // search returns -1 and ends the loop.
            for (qsizetype slash = file.indexOf(u'/', 1); slash > 0;
                 slash = file.indexOf(u'/', slash + 1)) {
                const QString folder = file.left(slash);
                // Ledgerly's three files share most of their folders: with this check they give 12
                // paths, "/." included, and /usr and /usr/share stand there once each.
                if (!seen.contains(folder)) {
                    seen.insert(folder);
                    paths.append(folder);
                }
            }
            // Added after its folders and without a look at `seen`, so a file named twice in the
            // input would be listed twice.
            paths.append(file);
        }
        return paths;
    };
    for (const App& app : apps(root)) {
        // Needed for more than speed: the other applications have an empty package name, which
        // would match every leftover and ordinary decoy below and produce a nameless package that
        // owns them all.
        if (app.source != Source::package)
            continue;
        QList<QString> files;
        for (const File& file : app.files)
            files.append(file.path);
        // Builds the whole list of entries again for each packaged application, which is cheap
        // enough for a catalogue this small. The same root is passed on, as the lists depend on
        // it.
        for (const Entry& entry : entries(root)) {
            // Only entries made by packaged() get past this. For acme-writer that is
            // /opt/acme-writer, whose dictionary joins the package's list; for ledgerly nothing
            // matches, and its list holds the application's own files alone.
            if (entry.package != app.package)
                continue;
            for (const File& file : entry.files)
                files.append(file.path);
        }
        // The version has the Debian form, upstream version and then package revision, and is the
        // same for every package. The folders are worked out last, over both groups of files
        // together, so that one shared by the two is not repeated.
        list.append({app.package, u"1.0-1"_s, withFolders(files)});
    }
    return list;
}

} // namespace LinuxCatalogue
