#pragma once

#include "removal/installer.h"
#include "removal/installer_step.h"

#include <QString>

// How the window and the command line word the installer step, the same way in both.
namespace InstallerTexts {

// "package htop", "Flatpak org.example.App", "snap example".
QString subject(AppKind kind, const QString& name);

// The sentences the confirmation adds before the user agrees: what removes the application,
// the packages that would go with it, or why nothing will be removed. Empty when the
// installer is not asked.
QString confirmation(const InstallerPlan& plan);
// The same for several applications, one after the other.
QString confirmation(const QList<InstallerPlan>& plans);

// The report's line for the step: "Package htop removed through PackageKit", or why not.
QString reportLine(const InstallerStep& step);

} // namespace InstallerTexts
