#pragma once

#include "catalogue/app_info.h"
#include "catalogue/leftover.h"
#include "model/scan_app.h"
#include "places/places.h"
#include "scan/orphan_groups.h"

#include <QHash>
#include <QList>
#include <QString>

// What uninstalling an application with the default marks would free: its bundle and the
// leftovers "Recommended" checks, as its own scan finds them.
qint64 recommendedSize(const AppInfo& app, const QList<Leftover>& items);

// What the sidebar learns from one pass over the scan locations: every listed application's
// `recommendedSize` by id, and what no listed application claims, with the identities of
// those that do, for `removedAppGroups` to sort into what applications no longer installed
// left behind.
struct CatalogueSizes {
    QHash<QString, qint64> sizes;
    QList<Leftover> unclaimed;
    QList<AppIdentity> installed;
};

// Reads the disk; runs off the main thread.
CatalogueSizes sizeCatalogue(const QList<AppInfo>& listed, const Places& places);

enum class AppOrder { byName, bySize };

// `apps` (in name order) as the sidebar lists them: by size puts the largest first and the
// ones not sized yet last, each run of equal sizes keeping its name order.
QList<AppInfo> inOrder(QList<AppInfo> apps, AppOrder order, const QHash<QString, qint64>& sizes);
