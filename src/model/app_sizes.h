#pragma once

#include "catalogue/app_info.h"
#include "catalogue/leftover.h"
#include "model/scan_app.h"
#include "places/places.h"

#include <QHash>
#include <QList>
#include <QString>

// What uninstalling an application with the default marks would free: its bundle and the
// leftovers "Recommended" checks, as its own scan finds them.
qint64 recommendedSize(const AppInfo& app, const QList<Leftover>& items);

// Every listed application's `recommendedSize` by id, from one pass over the scan locations.
// Reads the disk; runs off the main thread.
QHash<QString, qint64> sizeApps(const QList<AppInfo>& listed, const Places& places);

enum class AppOrder { byName, bySize };

// `apps` (in name order) as the sidebar lists them: by size puts the largest first and the
// ones not sized yet last, each run of equal sizes keeping its name order.
QList<AppInfo> inOrder(QList<AppInfo> apps, AppOrder order, const QHash<QString, qint64>& sizes);
