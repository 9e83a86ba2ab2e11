#pragma once

#include "base/file_path.h"
#include "catalogue/app_info.h"
#include "places/places.h"

#include <QList>
#include <QString>

#include <optional>

// The applications installed in the places' layout, sorted by name: the bundles of the
// Applications folders, or the desktop's applications.
QList<AppInfo> installedApps(const Places& places);

// The applications the sidebar lists: those installed under `root` and `home`, then the
// dropped bundles that still exist and are not listed yet, sorted by name (stable, so a
// dropped application follows an installed one of the same name). Reads the disk; runs off
// the main thread.
QList<AppInfo> loadAppList(const Places& places, const QList<AppInfo>& extraApps,
                           const std::optional<QString>& ownBundleID);
