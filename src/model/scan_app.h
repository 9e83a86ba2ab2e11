#pragma once

#include "base/file_path.h"
#include "catalogue/app_identity.h"
#include "catalogue/app_info.h"
#include "catalogue/leftover.h"
#include "scan/leftover_scanner.h"

#include <QList>

struct AppScan {
    AppIdentity identity; // with the helpers found in the bundle
    QList<Leftover> items;
};

// The identity a scan of the application looks for: with the helpers embedded in its bundle.
AppIdentity identityWithHelpers(const AppInfo& app);

// Everything the window finds for a selected application: its identity with the helpers of
// its bundle, matched against every other listed application, the bundle itself included when
// it is a file of the application's own and `options` do not leave it out. Reads the disk; runs
// off the main thread.
AppScan scanApp(const AppInfo& selected, const QList<AppInfo>& others, const Places& places,
                const ScanOptions& options = {});
