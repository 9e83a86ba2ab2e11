/*
 * Plans and runs one snap's removal through ToolInstaller; uninstall() passes plan.name on to the
 * tool, so it needs the plan that plan() returned.
 */
#include "removal/snap_installer.h"

#include "removal/tool_installer.h"

InstallerPlan SnapInstaller::plan(const AppInfo& app) const {
    return ToolInstaller::plan(AppKind::snap, app.bundleID.value_or(app.name), m_context.tools.snap,
                               m_context);
}

InstallerStep SnapInstaller::uninstall(const InstallerPlan& plan, bool,
                                       const InstallerProgress&) const {
    // The "--" ends the options, so a name that begins with a dash is still read as a name.
    return ToolInstaller::run(plan, m_context.tools.snap,
                              {QStringLiteral("remove"), QStringLiteral("--"), plan.name});
}
