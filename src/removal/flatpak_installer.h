#pragma once

#include "removal/installer.h"

// A Flatpak, removed by `flatpak uninstall` from the very installation it was found in.
class FlatpakInstaller final : public Installer {
public:
    explicit FlatpakInstaller(InstallerContext context) : m_context(std::move(context)) {}

    InstallerPlan plan(const AppInfo& app) const override;
    InstallerStep uninstall(const InstallerPlan& plan, bool dependentsConfirmed,
                            const InstallerProgress& progress) const override;

private:
    InstallerContext m_context;
};
