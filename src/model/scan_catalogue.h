#pragma once

#include "catalogue/app_info.h"
#include "model/scan_app.h"
#include "places/places.h"
#include "scan/leftover_search.h"

#include <QList>

// What `scanApp` gives for each listed application, each matched against all the others, from
// one pass over the scan locations: the window's sizes, several applications at once and
// the command line's `scan --all` read it. Reads the disk; runs off the main thread.
QList<AppScan> scanCatalogue(const QList<AppInfo>& listed, const Places& places,
                             bool computeSizes = true,
                             LeftoverSearch search = LeftoverSearch::withRelated);
