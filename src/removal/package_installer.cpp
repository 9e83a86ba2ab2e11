/*
 * Plans and carries out the removal of a distribution package through PackageKit. Planning turns
 * an application into the IDs of the packages that own it, then simulates their removal to learn
 * which other packages would go too. Uninstalling takes that plan, simulates again, stops if a
 * package would go that was not confirmed, removes the targets, and then checks their names
 * against the installed packages. Errors travel as variant alternatives until they become the
 * plan's problem or the step's outcome and reason.
 */
#include "removal/package_installer.h"

#include "platform/package_kit.h"

#include <variant>

namespace {

using PackageKit::Failure;

// Two IDs may differ in version or architecture yet share a name, so a name is kept once, at the
// place where it first came.
QStringList namesOf(const QStringList& packageIDs) {
    QStringList names;
    for (const QString& id : packageIDs) {
        const QString name = PackageKit::packageName(id);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QString failureText(const Failure& failure) {
    return failure.details.isEmpty() ? QStringLiteral("PackageKit gave no reason")
                                     : failure.details;
}

// The installed packages that own the entry, else those of the recorded package name.
std::variant<QStringList, QString> ownerIDs(const PackageKit::Client& packageKit,
                                            const AppInfo& app) {
    // A failed lookup by desktop file ends the search only when no package name is recorded to
    // fall back on. An empty owner list falls through to the name in either case.
    if (app.desktopFile) {
        const auto owners = packageKit.ownersOf(app.desktopFile->path());
        if (const auto* ids = std::get_if<QStringList>(&owners); ids && !ids->isEmpty())
            return *ids;
        if (const auto* failure = std::get_if<Failure>(&owners); failure && !app.packageName)
            return failureText(*failure);
    }
    if (app.packageName) {
        const auto installed = packageKit.installed(*app.packageName);
        if (const auto* failure = std::get_if<Failure>(&installed))
            return failureText(*failure);
        if (const auto& ids = std::get<QStringList>(installed); !ids.isEmpty())
            return ids;
    }
    return QStringLiteral("No installed package owns this application");
}

// The names of the packages that removing `targets` would take along, themselves excluded.
std::variant<QStringList, Failure> dependentsOf(const PackageKit::Client& packageKit,
                                                const QStringList& targets) {
    const auto simulated = packageKit.removalSimulated(targets);
    if (const auto* failure = std::get_if<Failure>(&simulated))
        return *failure;
    // Targets are taken out by name, not by ID: if the simulation lists packages a and b for the
    // target a, only b is left.
    QStringList dependents = namesOf(std::get<QStringList>(simulated));
    for (const QString& target : namesOf(targets))
        dependents.removeAll(target);
    return dependents;
}

// A denied authorisation and a cancelled transaction count as a refusal, every other error as a
// failure.
InstallerOutcome outcomeOf(const Failure& failure) {
    return failure.is(PackageKit::Error::notAuthorized) ||
                   failure.is(PackageKit::Error::transactionCancelled)
               ? InstallerOutcome::refused
               : InstallerOutcome::failed;
}

QString reasonOf(const Failure& failure) {
    if (failure.is(PackageKit::Error::notAuthorized))
        return QStringLiteral("Authorisation to remove the package was refused");
    if (failure.is(PackageKit::Error::transactionCancelled))
        return QStringLiteral("The package removal was cancelled");
    if (failure.is(PackageKit::Error::dependencyResolutionFailed))
        return QStringLiteral("Other packages depend on it: ") + failureText(failure);
    return failureText(failure);
}

} // namespace

InstallerPlan PackageInstaller::plan(const AppInfo& app) const {
    // This name serves the early returns below; once the owners are known, the package names
    // replace it.
    InstallerPlan plan{
        AppKind::package, app.packageName.value_or(app.name), {}, {}, {}, {}, {}, {}};
    if (m_context.places.root.path() != u"/") {
        plan.skipReason =
            QStringLiteral("This is a prepared tree, whose packages are not this system's");
        return plan;
    }
    const PackageKit::Client packageKit;
    const auto owners = ownerIDs(packageKit, app);
    if (const auto* problem = std::get_if<QString>(&owners)) {
        plan.problem = *problem;
        return plan;
    }
    plan.targets = std::get<QStringList>(owners);
    plan.name = namesOf(plan.targets).join(QStringLiteral(", "));
    const auto dependents = dependentsOf(packageKit, plan.targets);
    // A failed simulation leaves the targets filled and the dependents empty, with the problem set
    // beside them.
    if (const auto* failure = std::get_if<Failure>(&dependents))
        plan.problem = reasonOf(*failure);
    else
        plan.dependents = std::get<QStringList>(dependents);
    return plan;
}

InstallerStep PackageInstaller::uninstall(const InstallerPlan& plan, bool dependentsConfirmed,
                                          const InstallerProgress& progress) const {
    // The outcome starts as failed, so a return that sets just a reason reports a failure.
    InstallerStep step{AppKind::package, plan.name, InstallerOutcome::failed, {}};
    const PackageKit::Client packageKit;
    // Asked again right before the removal, and always: the packages may have changed since
    // the user was asked, and PackageKit's apt backend takes dependent packages along even
    // when told not to, so only a simulation shows what would really go.
    const auto now = dependentsOf(packageKit, plan.targets);
    if (const auto* failure = std::get_if<Failure>(&now)) {
        step.outcome = outcomeOf(*failure);
        step.reason = reasonOf(*failure);
        return step;
    }
    const QStringList& dependents = std::get<QStringList>(now);
    QStringList unconfirmed;
    // With b confirmed in the plan, a new simulation that lists b and c leaves c unconfirmed.
    // Without the confirmation both are, whatever the plan holds.
    for (const QString& name : dependents)
        if (!dependentsConfirmed || !plan.dependents.contains(name))
            unconfirmed.append(name);
    if (!unconfirmed.isEmpty()) {
        step.reason = QStringLiteral("Removing it would also remove %1, which was not confirmed")
                          .arg(unconfirmed.join(QStringLiteral(", ")));
        return step;
    }
    // Dependents are allowed to go along only when the fresh simulation found some, and by here
    // each of them has been confirmed.
    const auto removed = packageKit.remove(plan.targets, !dependents.isEmpty(), progress);
    if (const auto* failure = std::get_if<Failure>(&removed)) {
        step.outcome = outcomeOf(*failure);
        step.reason = reasonOf(*failure);
        return step;
    }
    // A report says removed only for what the package database no longer lists.
    for (const QString& name : namesOf(plan.targets)) {
        // Anything but an empty list stops the step from claiming removal, a query that fails
        // included.
        const auto left = packageKit.installed(name);
        if (!std::holds_alternative<QStringList>(left) || !std::get<QStringList>(left).isEmpty()) {
            step.reason =
                QStringLiteral("PackageKit reported success, but %1 is still installed").arg(name);
            return step;
        }
    }
    step.outcome = InstallerOutcome::removed;
    return step;
}
