#pragma once

#include "catalogue/app_identity.h"
#include "catalogue/app_info.h"
#include "catalogue/leftover.h"
#include "places/places.h"
#include "scan/orphan_groups.h"

#include <QList>

// The leftovers of applications that are already gone: what the one pass over the scan
// locations leaves unclaimed by every installed application, without anything the safety
// guard would refuse (the system's and the layout's protected or shared entries, the user's
// folders), grouped by the application each names. Reads the disk; runs off the main thread.
QList<OrphanGroup> removedAppGroups(const QList<AppInfo>& listed, const Places& places,
                                    bool computeSizes = true);

// The id by which the sidebar and the selection name a group: never a path, so never an
// installed application's id.
QString removedAppID(const OrphanGroup& group);

// The groups whose name or identifier holds `search`, as the list of applications filters.
QList<OrphanGroup> removedAppsMatching(const QList<OrphanGroup>& groups, const QString& search);

// The same from a pass that already ran: `unclaimed` as `LeftoverScanner` left it over for
// the applications of `installed`.
QList<OrphanGroup> removedAppGroups(const QList<Leftover>& unclaimed,
                                    const QList<AppIdentity>& installed, const Places& places,
                                    bool computeSizes);
