#pragma once

#include "base/file_path.h"
#include "catalogue/app_info.h"
#include "model/app_sizes.h"
#include "model/load_app_list.h"
#include "model/remove_app.h"
#include "model/removed_apps.h"
#include "model/scan_app.h"
#include "model/several_apps.h"
#include "removal/installer.h"
#include "removal/removal_report.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The disk work the model runs on the thread pool, each a function of copies. The model
// holds them as values so that a test can hold a job back and decide the order in which
// overlapping jobs finish; the work itself is always the real one.
struct BackgroundJobs {
    std::function<QList<AppInfo>(const Places& places, const QList<AppInfo>& extraApps,
                                 const std::optional<QString>& ownBundleID)>
        loadAppList = ::loadAppList;
    std::function<AppScan(const AppInfo& selected, const QList<AppInfo>& others,
                          const Places& places)>
        scanApp = [](const AppInfo& selected, const QList<AppInfo>& others, const Places& places) {
            return ::scanApp(selected, others, places, {.search = LeftoverSearch::withRelated});
        };
    std::function<SeveralAppsItems(const QList<AppInfo>& selected, const QList<AppInfo>& listed,
                                   const Places& places)>
        scanSeveralApps = ::scanSeveralApps;
    std::function<CatalogueSizes(const QList<AppInfo>& listed, const Places& places)>
        sizeCatalogue = ::sizeCatalogue;
    std::function<QList<OrphanGroup>(const QList<Leftover>& unclaimed,
                                     const QList<AppIdentity>& installed, const Places& places)>
        groupRemovedApps = [](const QList<Leftover>& unclaimed,
                              const QList<AppIdentity>& installed, const Places& places) {
            return removedAppGroups(unclaimed, installed, places, true);
        };
    // Asks the application's installer what removing it would take along; talks to a daemon.
    std::function<std::optional<InstallerPlan>(const AppInfo& app, const InstallerContext& context)>
        planInstaller = Installers::planFor;
    std::function<RemovalReport(const RemovalJob& job)> removeApp = ::removeApp;
};
