/*
 * Turns the leftovers no installed application claims into groups, one per gone application. The
 * overload that takes the listed applications runs the catalogue pass and hands its unclaimed
 * items and identities to the other, which filters them in parallel, groups what remains and
 * measures sizes last, so that no time goes into measuring items that were filtered out.
 */
#include "model/removed_apps.h"

#include "base/parallel.h"
#include "base/text.h"
#include "model/scan_catalogue.h"
#include "model/search_filter.h"
#include "platform/file_system.h"
#include "removal/safety_guard.h"
#include "scan/disk_size.h"
#include "scan/installed_apps.h"

#include <algorithm>
#include <vector>

QString removedAppID(const OrphanGroup& group) {
    return QStringLiteral("removed:") + group.id();
}

QList<OrphanGroup> removedAppsMatching(const QList<OrphanGroup>& groups, const QString& search) {
    return itemsMatching(groups, search, &OrphanGroup::identifier);
}

QList<OrphanGroup> removedAppGroups(const QList<AppInfo>& listed, const Places& places,
                                    bool computeSizes) {
    // The installed applications' own items are not measured: only the gone ones' are shown.
    const CatalogueScan scan = scanCatalogueWithUnclaimed(listed, places, false);
    // Taken from the pass rather than from `listed`, as these identities include the helpers found
    // in each bundle.
    QList<AppIdentity> installed;
    installed.reserve(scan.scans.size());
    for (const AppScan& app : scan.scans)
        installed.append(app.identity);
    return removedAppGroups(scan.unclaimed, installed, places, computeSizes);
}

namespace {

// A folder known by a name, not an identifier, may be a vendor's and hold an installed
// application's entry that the pass never looked into ("Unreal Engine/EpicGamesLauncher"):
// then it is still that vendor's as much as any gone application's.
bool holdsAnInstalledAppsEntry(const Leftover& item, const InstalledApps& apps) {
    // A name that carries an identifier already says whose the item is, so its contents are not
    // read.
    if (!OrphanGroups::identifierCarried(Text::foldedForMatching(item.url.lastComponent()))
             .isEmpty())
        return false;
    const std::optional<QList<FileSystem::DirectoryEntry>> children =
        FileSystem::entries(item.url.path());
    // Without a listing there is no child to match, so the safety guard alone decides about the
    // item.
    if (!children)
        return false;
    return std::any_of(children->begin(), children->end(),
                       [&](const FileSystem::DirectoryEntry& child) {
                           const QString folded = Text::foldedForMatching(child.name);
                           return apps.couldOwn(folded, OrphanGroups::identifierCarried(folded));
                       });
}

} // namespace

QList<OrphanGroup> removedAppGroups(const QList<Leftover>& unclaimed,
                                    const QList<AppIdentity>& installed, const Places& places,
                                    bool computeSizes) {
    const SafetyGuard guard(places);
    const InstalledApps apps(installed);
    // `char` and not `bool`: `std::vector<bool>` packs its elements into shared bytes, and workers
    // writing neighbouring indexes would race.
    std::vector<char> isRemovable(size_t(unclaimed.size()), 0);
    Parallel::forEachIndex(unclaimed.size(), [&](qsizetype index) {
        const Leftover& item = unclaimed[index];
        // The guard comes first, so a refused item's folder is never listed.
        isRemovable[size_t(index)] =
            guard.isRemovable(item.url) && !holdsAnInstalledAppsEntry(item, apps);
    });
    QList<Leftover> removable;
    // Collected on one thread afterwards, which keeps the order of `unclaimed` whatever order the
    // workers finished in.
    for (qsizetype index = 0; index < unclaimed.size(); ++index) {
        if (isRemovable[size_t(index)])
            removable.append(unclaimed[index]);
    }
    QList<OrphanGroup> groups = OrphanGroups::of(removable, installed);
    if (!computeSizes)
        return groups;
    QList<FilePath> urls;
    for (const OrphanGroup& group : groups) {
        for (const Leftover& item : group.items)
            urls.append(item.url);
    }
    // Sizes are matched to items by position alone, so both loops must walk the groups the same
    // way with nothing added or removed in between. With groups of two and three items, sizes 0
    // and 1 go to the first and 2 to 4 to the second.
    const QList<qint64> sizes = DiskSize::ofEach(urls);
    qsizetype next = 0;
    for (OrphanGroup& group : groups) {
        for (Leftover& item : group.items)
            item.size = sizes[next++];
    }
    return groups;
}
