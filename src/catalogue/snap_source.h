#pragma once

#include "base/xdg_directories.h"
#include "catalogue/app_info.h"

#include <QList>

// The snaps installed below the root: snap/<name>/current/meta/snap.yaml, with the desktop
// entries snapd exports for them (var/lib/snapd/desktop/applications/<name>_<app>.desktop).
// Bases, the snapd snap and snaps without a desktop entry are no desktop applications.
namespace SnapSource {

FilePath desktopFolder(const XdgDirectories& xdg);
QList<AppInfo> installedApps(const XdgDirectories& xdg);

// The top-level "key: value" pairs of a snap.yaml, quotes removed; nested blocks are skipped,
// which is all a listing needs of the format.
QHash<QString, QString> topLevelValues(const QString& yaml);

} // namespace SnapSource
