#pragma once

#include "base/xdg_directories.h"
#include "catalogue/app_info.h"
#include "platform/package_database.h"

#include <QList>

// The applications of a Linux desktop, one per installed thing however many desktop entries it
// has: the distribution's packages, Flatpaks, snaps, AppImages and the entries a user made.
namespace LinuxApps {

QList<AppInfo> installedApps(const XdgDirectories& xdg, const PackageDatabase& packages);

} // namespace LinuxApps
