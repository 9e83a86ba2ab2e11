/*
 * Gives snaps the two installer steps, plan() first and then uninstall() with the resulting plan,
 * both taking the tool's path from the one stored context.
 */
#pragma once

#include "removal/installer.h"

// A snap, removed by snapd through `snap remove`.
class SnapInstaller final : public Installer {
public:
    explicit SnapInstaller(InstallerContext context) : m_context(std::move(context)) {}

    InstallerPlan plan(const AppInfo& app) const override;
    InstallerStep uninstall(const InstallerPlan& plan, bool dependentsConfirmed,
                            const InstallerProgress& progress) const override;

private:
    InstallerContext m_context;
};
