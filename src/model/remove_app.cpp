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

namespace {

// Every item stays where it was, and the report says so for each.
RemovalReport untouched(const QList<Leftover>& items, const InstallerStep& step) {
    RemovalReport report;
    report.installer = step;
    for (const Leftover& item : items)
        report.items.append(RemovalReport::Item::failed(
            item.url, QStringLiteral("Left in place: the application itself was not removed"),
            item.size, item.category));
    return report;
}

} // namespace

RemovalReport removeApp(const RemovalJob& job) {
    const InstallerContext context{job.places, job.tools};
    const std::optional<InstallerPlan> plan =
        job.installerPlan ? job.installerPlan : Installers::planFor(job.app, context);
    std::optional<InstallerStep> step;
    if (plan) {
        step = Installers::run(*plan, job.installerPlan && job.dependentsConfirmed, context,
                               job.installerProgress);
        if (!step->allowsLeftovers())
            return untouched(job.items, *step);
    }
    const Remover remover(job.places, job.tools);
    RemovalReport report = remover.remove(job.items, {.mode = job.mode,
                                                      .allowAdministrator = job.allowAdministrator,
                                                      .stopsLaunchJobs = true,
                                                      .monitor = job.monitor.get()});
    report.installer = step;
    if (includesBundle(job.items))
        resetPrivacyPermissions(job.app, job.isDemo, job.tools);
    return report;
}

void resetPrivacyPermissions(const AppInfo& app, bool isDemo, const SystemTools& tools) {
    if (isDemo || !app.bundleID || FileSystem::itemExists(app.url.path()))
        return;
    Platform::run(tools.tccutil, {QStringLiteral("reset"), QStringLiteral("All"), *app.bundleID});
}
