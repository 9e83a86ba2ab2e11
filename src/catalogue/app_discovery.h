#pragma once

#include "base/file_path.h"
#include "catalogue/app_info.h"

#include <QList>
#include <QString>

#include <optional>

// Finds installed applications and reads bundles. Stateless; every call reads the disk.
// Nothing here reports an error: what cannot be read contributes nothing.
namespace AppDiscovery {

// `root`/Applications, then `home`/Applications.
QList<FilePath> defaultSearchRoots(const FilePath& home, const FilePath& root);

// Every application bundle under `folders`, at most `maxDepth` folders down, without
// duplicates, sorted by name for the user's locale, ignoring letter case.
QList<AppInfo> installedApps(const QList<FilePath>& folders, int maxDepth);

// The bundle at `url`, or nothing when it is no existing directory ending in ".app".
std::optional<AppInfo> info(const FilePath& url);

// Lowercase identifiers of the same vendor's helper bundles embedded in `app`, examining
// at most `limit` embedded bundles; sorted ascending, without duplicates.
QList<QString> helperBundleIDs(const AppInfo& app, int limit);

// Stable sort by name in `NameOrder`: names that compare equal keep their order.
void sortByName(QList<AppInfo>& apps);

} // namespace AppDiscovery
