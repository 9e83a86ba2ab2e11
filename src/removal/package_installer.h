#pragma once

#include "removal/installer.h"

// A distribution package, removed through PackageKit on the system bus, which asks polkit
// for the user's authorisation itself.
class PackageInstaller final : public Installer {
public:
    explicit PackageInstaller(InstallerContext context) : m_context(std::move(context)) {}

    InstallerPlan plan(const AppInfo& app) const override;
    InstallerStep uninstall(const InstallerPlan& plan, bool dependentsConfirmed,
                            const InstallerProgress& progress) const override;

private:
    InstallerContext m_context;
};
