/*
 * Removes one Flatpak through the flatpak command, in two stages. Planning settles the id, the
 * scope and the installation folder, the last cut from the application's own path. Uninstalling
 * turns scope and folder into an option and an environment variable, runs the tool, then queries
 * it with the same two before letting a success stand.
 */
#include "removal/flatpak_installer.h"

#include "platform/process_runner.h"
#include "removal/tool_installer.h"

namespace {

const QString defaultSystemFolder = QStringLiteral("/var/lib/flatpak");

// The installation folder holds app/<id>/...; the application's deploy folder is found there.
std::optional<QString> installationFolderOf(const AppInfo& app, const QString& id) {
    // For the id org.x.Y, "/var/lib/flatpak/app/org.x.Y/current" gives "/var/lib/flatpak".
    const QString path = app.url.standardised().path();
    const QString marker = QStringLiteral("/app/") + id;
    // The closing slash keeps org.x.Y from matching the start of org.x.Yz.
    qsizetype at = path.lastIndexOf(marker + u'/');
    // A path that ends at the id has no closing slash, so the search above misses it.
    if (at < 0 && path.endsWith(marker))
        at = path.size() - marker.size();
    // Position 0 would leave an empty folder name, so it counts as not found.
    if (at <= 0)
        return std::nullopt;
    return path.left(at);
}

// flatpak reads the installation's folder from these variables, so it works on the very
// installation Ornivex listed, whatever Home the tool itself would assume.
QStringList environmentOf(const InstallerPlan& plan) {
    if (!plan.installationFolder)
        return {};
    if (plan.installation == u"user")
        return {QStringLiteral("FLATPAK_USER_DIR=") + *plan.installationFolder};
    if (*plan.installationFolder != defaultSystemFolder)
        return {QStringLiteral("FLATPAK_SYSTEM_DIR=") + *plan.installationFolder};
    return {};
}

} // namespace

InstallerPlan FlatpakInstaller::plan(const AppInfo& app) const {
    const QString id = app.bundleID.value_or(app.name);
    InstallerPlan plan =
        ToolInstaller::plan(AppKind::flatpak, id, m_context.tools.flatpak, m_context);
    if (plan.skipReason || plan.problem)
        return plan;
    // The value becomes the scope option of the command line, so nothing but these two may pass.
    if (app.installation != u"user" && app.installation != u"system") {
        plan.problem = QStringLiteral("The Flatpak installation of %1 is not known").arg(id);
        return plan;
    }
    plan.installation = app.installation;
    plan.installationFolder = installationFolderOf(app, id);
    if (!plan.installationFolder)
        plan.problem = QStringLiteral("The Flatpak installation folder of %1 is not known").arg(id);
    return plan;
}

InstallerStep FlatpakInstaller::uninstall(const InstallerPlan& plan, bool,
                                          const InstallerProgress&) const {
    const QString scope = QStringLiteral("--") + plan.installation.value_or(QString());
    const QStringList environment = environmentOf(plan);
    // The "--" ends the options, so a name that begins with a dash is still read as a name.
    InstallerStep step =
        ToolInstaller::run(plan, m_context.tools.flatpak,
                           {QStringLiteral("uninstall"), QStringLiteral("--noninteractive"), scope,
                            QStringLiteral("--"), plan.name},
                           environment);
    if (step.outcome != InstallerOutcome::removed)
        return step;
    // flatpak's status is trusted only once the installation no longer knows the id.
    const Platform::ProcessResult info = Platform::run(
        m_context.tools.flatpak, {QStringLiteral("info"), scope, QStringLiteral("--"), plan.name},
        environment);
    // Status 0 means the id was found again; any other status leaves the step as removed.
    if (info.status == 0) {
        step.outcome = InstallerOutcome::failed;
        step.reason =
            QStringLiteral("flatpak reported success, but %1 is still installed").arg(plan.name);
    }
    return step;
}
