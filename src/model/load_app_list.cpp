/*
 * Lists the installed applications for the layout in use, adds the dropped ones and sorts the
 * whole by name. The set of listed ids keeps a dropped application from repeating one already
 * there.
 */
#include "model/load_app_list.h"

#include "catalogue/app_discovery.h"
#include "catalogue/app_lookup.h"
#include "catalogue/linux_apps.h"
#include "platform/file_system.h"

#include <QSet>

namespace {

constexpr int applicationsFolderDepth = 2;

} // namespace

QList<AppInfo> installedApps(const Places& places) {
    if (places.layout == Layout::linux)
        return LinuxApps::installedApps(places.xdg, PackageDatabase(places.root));
    return AppDiscovery::installedApps(AppDiscovery::defaultSearchRoots(places.home, places.root),
                                       applicationsFolderDepth);
}

QList<AppInfo> loadAppList(const Places& places, const QList<AppInfo>& extraApps,
                           const std::optional<QString>& ownBundleID) {
    QList<AppInfo> apps;
    QSet<QString> listed;
    for (const AppInfo& app : installedApps(places)) {
        if (isListable(app, ownBundleID)) {
            apps.append(app);
            listed.insert(app.id());
        }
    }
    for (const AppInfo& dropped : extraApps) {
        // Adding the id below also stops the same application dropped twice. The disk is asked
        // again because a bundle may have gone since it was dropped.
        if (!listed.contains(dropped.id()) && FileSystem::itemExists(dropped.url.path())) {
            apps.append(dropped);
            listed.insert(dropped.id());
        }
    }
    // Sorting waits until both sources are in, since dropped applications are appended at the end.
    AppDiscovery::sortByName(apps);
    return apps;
}
