/*
 * Chooses the installer for a kind of application and passes planning and uninstalling on to it. A
 * fresh installer is built for each call, so whatever the uninstall needs from planning has to
 * travel in the plan.
 */
#include "removal/flatpak_installer.h"
#include "removal/installer.h"
#include "removal/package_installer.h"
#include "removal/snap_installer.h"

namespace Installers {

std::unique_ptr<Installer> of(AppKind kind, const InstallerContext& context) {
    switch (kind) {
    case AppKind::package:
        return std::make_unique<PackageInstaller>(context);
    case AppKind::flatpak:
        return std::make_unique<FlatpakInstaller>(context);
    case AppKind::snap:
        return std::make_unique<SnapInstaller>(context);
    // These kinds are listed rather than left to a default, so that a compiler can warn when a new
    // kind is added without a case.
    case AppKind::bundle:
    case AppKind::appImage:
    case AppKind::desktopEntry:
        return nullptr;
    }
    return nullptr;
}

std::optional<InstallerPlan> planFor(const AppInfo& app, const InstallerContext& context) {
    const std::unique_ptr<Installer> installer = of(app.kind, context);
    if (!installer)
        return std::nullopt;
    return installer->plan(app);
}

InstallerStep run(const InstallerPlan& plan, bool dependentsConfirmed,
                  const InstallerContext& context, const InstallerProgress& progress) {
    // Checked before the problem: a plan holding both is reported as skipped, which lets the
    // leftovers go, while a failure holds them back.
    if (plan.skipReason)
        return {plan.kind, plan.name, InstallerOutcome::skipped, *plan.skipReason};
    if (plan.problem)
        return {plan.kind, plan.name, InstallerOutcome::failed, *plan.problem};
    const std::unique_ptr<Installer> installer = of(plan.kind, context);
    // A plan of a kind without an installer ends as a failed step, not as a null dereference.
    if (!installer)
        return {plan.kind, plan.name, InstallerOutcome::failed,
                QStringLiteral("Nothing removes an application of this kind")};
    return installer->uninstall(plan, dependentsConfirmed, progress);
}

} // namespace Installers
