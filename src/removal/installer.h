#pragma once

#include "catalogue/app_info.h"
#include "places/places.h"
#include "platform/system_tools.h"
#include "removal/installer_step.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// What removing an application through its installer will do, worked out before the user is
// asked, so that the confirmation can name every package that would go with it.
struct InstallerPlan {
    AppKind kind = AppKind::package;
    QString name;
    // What the installer is handed: package ids, or the Flatpak id or snap name.
    QStringList targets;
    // Other packages the removal would take along; the user confirms them by name.
    QStringList dependents;
    // Set when the installer cannot remove the application at all; the uninstall then stops
    // before anything is touched.
    std::optional<QString> problem;
    // A Flatpak's installation ("user" or "system") and its folder, exactly where the
    // application was found.
    std::optional<QString> installation;
    std::optional<QString> installationFolder;
    // Set when the installer is not asked (a prepared tree): the step is reported as skipped.
    std::optional<QString> skipReason;

    friend bool operator==(const InstallerPlan&, const InstallerPlan&) = default;
};

// Where the application was found and with which tools its installer is reached.
struct InstallerContext {
    Places places;
    SystemTools tools;
};

// Percent done, or nullopt while the installer cannot tell.
using InstallerProgress = std::function<void(std::optional<int> percent)>;

// Removes an application the way it was installed. Both calls block: they talk to a daemon
// or run a tool, and run off the main thread.
class Installer {
public:
    virtual ~Installer() = default;

    virtual InstallerPlan plan(const AppInfo& app) const = 0;
    // Removes what `plan` names. Dependents are taken along only when the user confirmed
    // them, and then only those.
    virtual InstallerStep uninstall(const InstallerPlan& plan, bool dependentsConfirmed,
                                    const InstallerProgress& progress) const = 0;
};

namespace Installers {

// The installer of `kind`; none for the kinds whose files are themselves the removal's
// items (bundles, AppImages, desktop entries a user made).
std::unique_ptr<Installer> of(AppKind kind, const InstallerContext& context);

// The plan for `app`, or none when its own files are removed as items.
std::optional<InstallerPlan> planFor(const AppInfo& app, const InstallerContext& context);

// Runs `plan`, reporting a plan that could not be made as the step's failure without asking
// the installer.
InstallerStep run(const InstallerPlan& plan, bool dependentsConfirmed,
                  const InstallerContext& context, const InstallerProgress& progress = {});

} // namespace Installers
