#include "model/remove_app.h"

#include "platform/file_system.h"
#include "platform/process_runner.h"
#include "scan/leftover_scanner.h"

#include <algorithm>

bool includesBundle(const QList<Leftover>& items, const AppInfo& app) {
    return std::any_of(items.begin(), items.end(), [&](const Leftover& item) {
        return item.category == LeftoverCategory::application && item.url == app.url;
    });
}

RemovalReport removeApp(const RemovalJob& job) {
    const Remover remover(job.places, job.tools);
    const RemovalReport report =
        remover.remove(job.items, {.mode = job.mode,
                                   .allowAdministrator = job.allowAdministrator,
                                   .stopsLaunchJobs = true,
                                   .monitor = job.monitor.get()});
    for (const AppInfo& app : job.apps) {
        if (includesBundle(job.items, app))
            resetPrivacyPermissions(app, job.isDemo, job.tools);
    }
    return report;
}

void resetPrivacyPermissions(const AppInfo& app, bool isDemo, const SystemTools& tools) {
    if (isDemo || !app.bundleID || FileSystem::itemExists(app.url.path()))
        return;
    Platform::run(tools.tccutil, {QStringLiteral("reset"), QStringLiteral("All"), *app.bundleID});
}
