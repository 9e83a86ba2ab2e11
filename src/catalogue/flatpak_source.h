#pragma once

#include "base/xdg_directories.h"
#include "catalogue/app_info.h"

#include <QList>

// The applications of the Flatpak installations: the system's below the root
// (var/lib/flatpak/app) and the user's (flatpak/app in the data Home). Each is read from the
// deployment that is active, its metadata and the desktop entries it exports.
namespace FlatpakSource {

struct Installation {
    QString name; // "user" or "system", as flatpak calls them
    FilePath folder;  // the folder of its applications, "<installation>/app"
    FilePath exports; // where it exports desktop entries, "<installation>/exports/share"
};

QList<Installation> installations(const XdgDirectories& xdg);
QList<AppInfo> installedApps(const XdgDirectories& xdg);

} // namespace FlatpakSource
