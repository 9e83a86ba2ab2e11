#include "model/remove_app.h"

#include "platform/file_system.h"
#include "platform/process_runner.h"
#include "scan/leftover_scanner.h"

bool includesBundle(const QList<Leftover>& items) {
    for (const Leftover& item : items) {
        if (item.isApplicationBundle)
            return true;
    }
    return false;
}

RemovalReport removeApp(const RemovalJob& job) {
    const Remover remover(job.places, job.tools);
    const RemovalReport report =
        remover.remove(job.items, {.mode = job.mode,
                                   .allowAdministrator = job.allowAdministrator,
                                   .stopsLaunchJobs = true,
                                   .monitor = job.monitor.get()});
    if (includesBundle(job.items))
        resetPrivacyPermissions(job.app, job.isDemo, job.tools);
    return report;
}

void resetPrivacyPermissions(const AppInfo& app, bool isDemo, const SystemTools& tools) {
    if (isDemo || !app.bundleID || FileSystem::itemExists(app.url.path()))
        return;
    Platform::run(tools.tccutil, {QStringLiteral("reset"), QStringLiteral("All"), *app.bundleID});
}
