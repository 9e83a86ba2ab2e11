/*
 * Carries out an uninstall in a fixed order: the applications' installers, then the items through
 * `Remover` between the journal's beginning and end, then the privacy permissions. An installer
 * step that does not allow leftovers ends the run before the journal is touched, with a report
 * that marks each item as failed.
 */
#include "model/remove_app.h"

#include "platform/file_system.h"
#include "platform/process_runner.h"
#include "removal/removal_journal.h"
#include "scan/leftover_scanner.h"

#include <algorithm>

bool includesBundle(const QList<Leftover>& items, const AppInfo& app) {
    return std::any_of(items.begin(), items.end(), [&](const Leftover& item) {
        return item.isApplicationBundle && item.url == app.url;
    });
}

namespace {

// Every item stays where it was, and the report says so for each.
RemovalReport untouched(const QList<Leftover>& items,
                        const QList<RemovalReport::InstallerRun>& installers) {
    RemovalReport report;
    report.installers = installers;
    for (const Leftover& item : items)
        report.items.append(RemovalReport::Item::failed(
            item.url, QStringLiteral("Left in place: the application itself was not removed"),
            item.size, item.category));
    return report;
}

} // namespace

RemovalReport removeApp(const RemovalJob& job) {
    const InstallerContext context{job.places, job.tools};
    QList<RemovalReport::InstallerRun> installers;
    for (const AppInfo& app : job.apps) {
        // The plan the user saw wins over a fresh one. Without either there is no installer to
        // run, and the application goes only as far as the items include it.
        const auto shown = job.installerPlans.constFind(app.id());
        const bool isShown = shown != job.installerPlans.constEnd();
        const std::optional<InstallerPlan> plan =
            isShown ? std::optional(*shown) : Installers::planFor(app, context);
        if (!plan)
            continue;
        // The run is appended before it is judged, so a stopped removal's report includes the run
        // that stopped it. For a plan made here `isShown` is false, which withholds the dependents
        // even when `dependentsConfirmed` is true.
        installers.append({app.id(), Installers::run(*plan, isShown && job.dependentsConfirmed,
                                                     context, job.installerProgress)});
        // Nothing is half done: with one application still installed, every item stays.
        if (!installers.last().step.allowsLeftovers())
            return untouched(job.items, installers);
    }
    QStringList names;
    for (const AppInfo& app : job.apps)
        names.append(app.name);
    if (names.isEmpty() && !job.removedAppName.isEmpty())
        names.append(job.removedAppName);
    const RemovalJournal journal = RemovalJournal::of(job.places);
    // Shared by the `beforeRemoving` hook and `finish`, so it has to outlive the removal between
    // them.
    RemovalJournal::Begun begun;
    const Remover remover(job.places, job.tools);
    RemovalReport report =
        remover.remove(job.items, {.mode = job.mode,
                                   .allowAdministrator = job.allowAdministrator,
                                   .stopsLaunchJobs = true,
                                   .monitor = job.monitor.get(),
                                   .beforeRemoving = journal.beginInto(begun, names, job.mode)});
    // Set before `finish`, so that the journal is given the report with the installers' runs in
    // it.
    report.installers = installers;
    journal.finish(begun, report);
    // Has to follow the removal: the reset checks the disk and does nothing while the bundle still
    // exists, as after a failed item.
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
