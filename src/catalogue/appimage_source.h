#pragma once

#include "base/xdg_directories.h"
#include "catalogue/app_info.h"
#include "catalogue/desktop_entry_source.h"

#include <QList>

// AppImages: the files ending in ".AppImage" in the folders where users keep them, and any
// desktop entry whose Exec runs one (the entries an integration tool writes, named
// "appimagekit_<hash>-<Name>.desktop"). One application per file.
namespace AppImageSource {

// ~/Applications, ~/.local/bin and ~/Downloads.
QList<FilePath> folders(const XdgDirectories& xdg);

bool isAppImage(const QString& fileName);

// The AppImage a desktop entry runs, or nothing when it runs none.
std::optional<FilePath> runAppImage(const DesktopEntry& entry);

// `entries` are the shown desktop entries; those running an AppImage describe it.
QList<AppInfo> installedApps(const XdgDirectories& xdg, const QList<ShownDesktopEntry>& entries);

// The name an AppImage's file gives when no entry describes it: the part before its version
// or architecture ("Obsidian-1.4.16.AppImage" and "Obsidian_x86_64.AppImage" give "Obsidian").
QString nameFromFile(const QString& fileName);

// The prefix the integration tools give the entries and icons they write for an AppImage:
// "appimagekit_" and the MD5 of the file's URI.
QString integrationPrefix(const FilePath& appImage);

} // namespace AppImageSource
