#include "base/byte_count.h"
#include "cli/commands.h"
#include "cli/confirmation.h"
#include "cli/json_records.h"
#include "cli/named_app.h"
#include "cli/removal_report_output.h"
#include "cli/text_field.h"
#include "model/app_selection.h"
#include "model/installer_texts.h"
#include "model/load_app_list.h"
#include "model/quit_sequence.h"
#include "model/remove_app.h"
#include "model/scan_app.h"
#include "model/several_apps.h"
#include "model/view_texts.h"
#include "places/demo_environment.h"
#include "platform/own_bundle.h"
#include "removal/remover.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <variant>

namespace {

struct Plan {
    QList<AppInfo> apps; // one, or several uninstalled together
    QString name;        // the applications named as one
    QList<Leftover> items;
    RemovalMode mode = RemovalMode::trash;
    bool allowAdministrator = true;
    // Every application's that has an installer, in the applications' order.
    QList<std::pair<AppInfo, InstallerPlan>> installers;
    FilePath root;
    QHash<QString, QString> ownerOf; // with several applications: item id -> application id
};

QList<InstallerPlan> plansOf(const Plan& plan) {
    QList<InstallerPlan> plans;
    for (const auto& [app, installer] : plan.installers)
        plans.append(installer);
    return plans;
}

// One application's plan as "installer", as before there were several; several as
// "installers", each naming its application.
void insertInstallers(QJsonObject& object, const Plan& plan) {
    if (plan.installers.size() == 1) {
        object.insert(QStringLiteral("installer"),
                      installerPlanJson(plan.installers.first().second));
        return;
    }
    if (plan.installers.isEmpty())
        return;
    QJsonArray installers;
    for (const auto& [app, installer] : plan.installers) {
        QJsonObject named = installerPlanJson(installer);
        named.insert(QStringLiteral("app"), app.name);
        installers.append(named);
    }
    object.insert(QStringLiteral("installers"), installers);
}

// Each named application once, in the list's order, as the window takes a selection,
// whatever order they were named in.
CliResult<QList<AppInfo>> namedApps(const QStringList& names, const QList<AppInfo>& listed) {
    QList<AppInfo> apps;
    for (const QString& name : names) {
        const CliResult<AppInfo> found = namedApp(name, listed);
        if (const CliError* error = std::get_if<CliError>(&found))
            return *error;
        if (!apps.contains(std::get<AppInfo>(found)))
            apps.append(std::get<AppInfo>(found));
    }
    std::stable_sort(apps.begin(), apps.end(), [&](const AppInfo& a, const AppInfo& b) {
        return listed.indexOf(a) < listed.indexOf(b);
    });
    return apps;
}

CliResult<Plan> planOf(const CliContext& context, const UninstallRequest& request) {
    const QList<AppInfo> listed = loadAppList(context.places, {}, Platform::ownBundleIdentifier());
    CliResult<QList<AppInfo>> named = namedApps(request.apps, listed);
    if (const CliError* error = std::get_if<CliError>(&named))
        return *error;
    const QList<AppInfo> apps = std::get<QList<AppInfo>>(std::move(named));
    const AppInfo& app = apps.first();
    SeveralAppsItems scanned;
    if (apps.size() == 1)
        scanned.items = scanApp(app, otherApps(listed, app), context.places,
                                {.search = LeftoverSearch::withRelated})
                            .items;
    else
        scanned = scanSeveralApps(apps, listed, context.places);
    const QList<Leftover>& found = scanned.items;
    const QSet<QString> chosen = request.selectsAll ? allIDs(found) : recommendedIDs(found);
    QList<std::pair<AppInfo, InstallerPlan>> installers;
    for (const AppInfo& each : apps) {
        if (std::optional<InstallerPlan> plan = Installers::planFor(each, {context.places, {}}))
            installers.append({each, std::move(*plan)});
    }
    return Plan{apps,
                jointName(apps),
                itemsWithIDs(found, chosen),
                request.mode,
                request.allowAdministrator,
                std::move(installers),
                context.places.root,
                scanned.ownerOf};
}

QList<RunningInstance> runningInstancesOf(const QList<AppInfo>& apps, const FilePath& root) {
    const auto running = makeSystemRunningApplications();
    QList<RunningInstance> instances;
    for (const AppInfo& app : apps)
        instances += runningInstancesOf(*running, app, root);
    return instances;
}

QString confirmationOf(const Plan& plan) {
    QString text = ViewTexts::confirmationTitle(plan.name);
    if (const QString installers = InstallerTexts::confirmation(plansOf(plan));
        !installers.isEmpty())
        text += u' ' + installers;
    return text + u' ' +
           ViewTexts::confirmationMessage(plan.items, plan.mode == RemovalMode::permanent,
                                          plan.name,
                                          !runningInstancesOf(plan.apps, plan.root).isEmpty());
}

// The transaction's percentage on standard error, once per change, so that a long package
// removal shows it is alive without mixing into the report on standard output.
InstallerProgress progressPrinter(const CliContext& context, const QString& subject) {
    auto last = std::make_shared<std::optional<int>>();
    return [&context, subject, last](std::optional<int> percent) {
        if (!percent || percent == *last)
            return;
        *last = percent;
        context.err << "Removing " << subject << ": " << *percent << "%\n";
        context.err.flush();
    };
}

RemovalOptions removalOptions(const Plan& plan) {
    return {.mode = plan.mode,
            .allowAdministrator = plan.allowAdministrator,
            .stopsLaunchJobs = true,
            .monitor = nullptr};
}

// What the removal would do with each item, by the vetting the removal itself runs, touching
// nothing; it fails as the removal would when an item could not go.
Outcome printDryRun(const CliContext& context, const Plan& plan) {
    const QList<RemovalPreview> previews =
        Remover(context.places).preview(plan.items, removalOptions(plan));
    QJsonArray items;
    for (qsizetype i = 0; i < plan.items.size(); ++i) {
        const Leftover& item = plan.items[i];
        if (context.json)
            items.append(toJson(item, context.places.layout, previews[i]));
        else
            context.out << escapedField(previews[i].text()) << '\t' << ByteCount::text(item.size)
                        << '\t' << escapedField(item.url.path()) << '\n';
    }
    if (context.json) {
        QJsonObject object{{"app", plan.name},
                           {"permanent", plan.mode == RemovalMode::permanent},
                           {"items", items}};
        insertInstallers(object, plan);
        context.printJson(object);
    } else {
        context.out << escapedField(confirmationOf(plan)) << '\n';
    }
    const bool anyFailure = std::any_of(previews.begin(), previews.end(),
                                        [](const RemovalPreview& p) { return p.isFailure(); });
    return outcomeOf(anyFailure);
}

// Blocks until the applications' processes have quit or been forced to, with the window's
// timings; the timers need an event loop of their own here. Gives the names of those forced.
QStringList quitApplications(const CliContext& context, const QList<AppInfo>& apps,
                             const FilePath& root) {
    const auto running = makeSystemRunningApplications();
    // The wait may last seconds; standard error says why nothing seems to happen.
    if (!runningInstancesOf(apps, root).isEmpty()) {
        QStringList names;
        for (const AppInfo& app : apps)
            names.append(escapedField(app.name));
        context.err << "Waiting for " << names.join(QStringLiteral(", ")) << " to quit\u2026\n";
        context.err.flush();
    }
    QEventLoop loop;
    std::optional<QStringList> forced;
    ::quitApplications(*running, apps, root, QuitTimings{}, &loop, [&](const QStringList& names) {
        forced = names;
        loop.quit();
    });
    if (!forced)
        loop.exec();
    return forced.value_or(QStringList());
}

Outcome uninstallApp(const CliContext& context, const Plan& plan) {
    const QStringList forcedToQuit = quitApplications(context, plan.apps, context.places.root);
    QHash<QString, InstallerPlan> plans;
    QStringList subjects;
    for (const auto& [app, installer] : plan.installers) {
        plans.insert(app.id(), installer);
        subjects.append(InstallerTexts::subject(installer.kind, installer.name));
    }
    RemovalJob job{
        plan.apps, plan.items, plan.mode, context.places, SystemTools{},
        // A tree other than the real disk holds no application the system has
        // granted permissions to.
        DemoEnvironment::isDemo() || context.places.root.path() != u"/", plan.allowAdministrator,
        /*monitor=*/nullptr, plans,
        // The question that named the dependents was answered yes (or --yes).
        /*dependentsConfirmed=*/true,
        subjects.isEmpty() ? InstallerProgress{}
                           : progressPrinter(context, subjects.join(QStringLiteral(", "))),
        /*removedAppName=*/{}};
    RemovalReport report = removeApp(job);
    report.forcedToQuit = forcedToQuit;
    printRemovalReport(context.out, report, context.json, plan.name, {},
                       reportByApplication(plan.apps, report, plan.ownerOf));
    settleJournal(context, report);
    // An application its installer did not remove is a failure, even with no item listed.
    const std::optional<InstallerStep> last = report.installer();
    const bool installerFailed = last && !last->allowsLeftovers();
    return outcomeOf(!report.failed().isEmpty() || installerFailed);
}

} // namespace

CommandResult runCommand(const CliContext& context, const UninstallRequest& request) {
    const CliResult<Plan> planned = planOf(context, request);
    if (const CliError* error = std::get_if<CliError>(&planned))
        return *error;
    const Plan& plan = std::get<Plan>(planned);

    if (request.dryRun)
        return printDryRun(context, plan);
    const QList<InstallerPlan> plans = plansOf(plan);
    const bool hasInstallerStep = std::any_of(plans.begin(), plans.end(), [](const auto& each) {
        return !each.skipReason;
    });
    if (plan.items.isEmpty() && !hasInstallerStep) {
        context.out << "Nothing of " << plan.name << " is selected; nothing was removed.\n";
        return Outcome::done;
    }
    if (const std::optional<CliError> stop =
            askFirst(request.confirmed,
                     {confirmationOf(plan),
                      QStringLiteral("uninstall asks for confirmation on a terminal; pass --yes"),
                      removalDeclined()}))
        return *stop;
    return uninstallApp(context, plan);
}
