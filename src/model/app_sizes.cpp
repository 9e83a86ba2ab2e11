/*
 * Turns one scan of the whole catalogue into a size per application id, and orders the sidebar's
 * list by those sizes.
 */
#include "model/app_sizes.h"

#include "model/scan_catalogue.h"

#include <algorithm>

qint64 recommendedSize(const AppInfo& app, const QList<Leftover>& items) {
    qint64 total = 0;
    for (const Leftover& item : items) {
        // The bundle counts even when another application's rules also reach it: it is
        // what the uninstall removes in any case.
        if (item.url == app.url || item.isRecommended())
            total += item.size;
    }
    return total;
}

CatalogueSizes sizeCatalogue(const QList<AppInfo>& listed, const Places& places) {
    CatalogueScan scan = scanCatalogueWithUnclaimed(listed, places);
    CatalogueSizes sized;
    sized.sizes.reserve(listed.size());
    sized.installed.reserve(listed.size());
    // Results are matched by position: scans[index] must belong to listed[index].
    for (qsizetype index = 0; index < listed.size(); ++index) {
        sized.sizes.insert(listed[index].id(),
                           recommendedSize(listed[index], scan.scans[index].items));
        sized.installed.append(scan.scans[index].identity);
    }
    sized.unclaimed = std::move(scan.unclaimed);
    return sized;
}

QList<AppInfo> inOrder(QList<AppInfo> apps, AppOrder order, const QHash<QString, qint64>& sizes) {
    if (order == AppOrder::byName)
        return apps;
    // The fallback of -1 ranks an application without a size below one of size 0. Sizes 0, none, 7
    // come out as 7, 0, none, and the stable sort keeps equal ones in name order.
    std::stable_sort(apps.begin(), apps.end(), [&](const AppInfo& a, const AppInfo& b) {
        return sizes.value(a.id(), -1) > sizes.value(b.id(), -1);
    });
    return apps;
}
