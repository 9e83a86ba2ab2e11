#pragma once

#include "catalogue/app_info.h"
#include "catalogue/leftover.h"
#include "model/leftover_group.h"
#include "places/places.h"

#include <QHash>
#include <QList>
#include <QString>

// Several applications uninstalled together: one list of items, one confirmation, one
// report. The window and the command line combine them the same way.
struct SeveralAppsItems {
    // Each item once, under the first of the applications that has it, in their order.
    QList<Leftover> items;
    QHash<QString, QString> ownerOf; // item id -> id of the application it is listed under
};

// An item two of the applications share is removed once, and is shared no longer once every
// application that shares it is among them: nothing else would keep it.
SeveralAppsItems combinedItems(const QList<AppInfo>& apps, const QList<QList<Leftover>>& itemsOf);

// What `scanApp` gives for each of `selected`, compared with every listed application, from
// one pass over the scan locations, combined. Reads the disk; runs off the main thread.
SeveralAppsItems scanSeveralApps(const QList<AppInfo>& selected, const QList<AppInfo>& listed,
                                 const Places& places);

// The applications named as one: "Acme Writer", "Acme Writer and Beacon", "Acme Writer,
// Beacon and Relay".
QString jointName(const QList<AppInfo>& apps);

// One group per application and category that has items: the applications in their order,
// each named on its first group, then the categories in category order.
QList<LeftoverGroup> groupedByApplication(const QList<AppInfo>& apps,
                                          const SeveralAppsItems& combined);
