/*
 * Builds one list of applications from four sources: desktop entries, Flatpaks, snaps and
 * AppImages. Desktop entries are filtered first, their owning packages are looked up in a single
 * call, and entries with the same owner are then folded into one record. While that happens,
 * byPackage holds positions in the growing list, so nothing may be removed or reordered before the
 * loop has ended; sorting comes last for that reason.
 */
#include "catalogue/linux_apps.h"

#include "catalogue/app_discovery.h"
#include "catalogue/appimage_source.h"
#include "catalogue/desktop_app.h"
#include "catalogue/desktop_entry_source.h"
#include "catalogue/flatpak_source.h"
#include "catalogue/snap_source.h"

#include <QHash>

namespace LinuxApps {

namespace {

// The added slash keeps siblings apart: "/a/bc/x" is not below "/a/b", and a folder is not below
// itself.
bool isBelow(const FilePath& file, const FilePath& folder) {
    return file.path().startsWith(folder.path() + u'/');
}

// Entries that the Flatpak and snap sources describe through their own records, or that run
// an AppImage, are not applications of their own.
bool isDescribedElsewhere(const ShownDesktopEntry& shown, const XdgDirectories& xdg) {
    for (const FlatpakSource::Installation& installation : FlatpakSource::installations(xdg)) {
        if (isBelow(shown.file, installation.exports))
            return true;
    }
    if (isBelow(shown.file, SnapSource::desktopFolder(xdg)))
        return true;
    const QStringList arguments = shown.entry.execArguments();
    if (!arguments.isEmpty()) {
        // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole word: "/usr/bin/flatpak"
        // and "flatpak" both yield "flatpak".
        const QString tool = arguments.first().mid(arguments.first().lastIndexOf(u'/') + 1);
        if (tool == u"flatpak" || tool == u"snap")
            return true;
    }
    return AppImageSource::runAppImage(shown.entry).has_value();
}

// The path as the system below the root knows it, which is what the package database records.
QString systemPath(const FilePath& file, const XdgDirectories& xdg) {
    // The root "/" needs its own case, since cutting its one character would take the leading
    // slash off the path. With the root "/mnt/disk", "/mnt/disk/usr/share/a" becomes
    // "/usr/share/a".
    if (xdg.root.path() == u"/")
        return file.path();
    return file.path().mid(xdg.root.path().size());
}

// A package's main entry is the one named for it, else the first by id.
void addPackaged(QList<AppInfo>& apps, QHash<QString, qsizetype>& byPackage, AppInfo app,
                 const QString& package) {
    app.kind = AppKind::package;
    app.packageName = package;
    const auto known = byPackage.constFind(package);
    if (known != byPackage.constEnd()) {
        AppInfo& listed = apps[*known];
        // For the package "gedit", the ids "gedit" and "org.gnome.Gedit" both count as named for
        // it, while "gedit-extra" does not.
        const bool namedForPackage =
            app.bundleID && (app.bundleID->compare(package, Qt::CaseInsensitive) == 0 ||
                              app.bundleID->endsWith(u'.' + package, Qt::CaseInsensitive));
        const bool listedNamedForPackage =
            listed.bundleID &&
            (listed.bundleID->compare(package, Qt::CaseInsensitive) == 0 ||
             listed.bundleID->endsWith(u'.' + package, Qt::CaseInsensitive));
        if (namedForPackage && !listedNamedForPackage) {
            // The names are copied out before the assignment overwrites them. The better record
            // takes over the same slot, so the position in byPackage stays right; if both are
            // named for the package, the earlier one stays.
            const QList<QString> earlierNames = listed.allNames;
            listed = std::move(app);
            for (const QString& name : earlierNames)
                DesktopApp::addName(listed, name);
        } else {
            for (const QString& name : app.allNames)
                DesktopApp::addName(listed, name);
        }
        DesktopApp::addName(listed, package);
        return;
    }
    DesktopApp::addName(app, package);
    // The size before the append is the position the new record gets, so this line must come
    // first.
    byPackage.insert(package, apps.size());
    apps.append(std::move(app));
}

} // namespace

QList<AppInfo> installedApps(const XdgDirectories& xdg, const PackageDatabase& packages) {
    const QList<ShownDesktopEntry> entries = DesktopEntrySource::shownEntries(xdg);
    QList<ShownDesktopEntry> own;
    QList<QString> paths;
    for (const ShownDesktopEntry& shown : entries) {
        if (isDescribedElsewhere(shown, xdg))
            continue;
        own.append(shown);
        // Entries in the user's own data folder are not looked up, and the loop below keeps each
        // as an application of its own.
        if (!isBelow(shown.file, xdg.dataHome))
            paths.append(systemPath(shown.file, xdg));
    }
    const QHash<QString, QString> owners = packages.owners(paths);
    QList<AppInfo> apps;
    QHash<QString, qsizetype> byPackage;
    for (const ShownDesktopEntry& shown : own) {
        AppInfo app = DesktopApp::fromEntry(shown, xdg);
        // An id without a vendor's dots ("gnumeric") is the program's own name as well.
        if (!shown.id.contains(u'.'))
            DesktopApp::addName(app, shown.id);
        // A path without an owner yields an empty string here.
        const QString owner = owners.value(systemPath(shown.file, xdg));
        if (owner.isEmpty() || isBelow(shown.file, xdg.dataHome))
            apps.append(std::move(app));
        else
            addPackaged(apps, byPackage, std::move(app), owner);
    }
    apps.append(FlatpakSource::installedApps(xdg));
    apps.append(SnapSource::installedApps(xdg));
    // This takes the unfiltered entries, because the filter above dropped the very ones that run
    // an AppImage.
    apps.append(AppImageSource::installedApps(xdg, entries));
    AppDiscovery::sortByName(apps);
    return apps;
}

} // namespace LinuxApps
