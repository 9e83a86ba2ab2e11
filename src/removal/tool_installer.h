#pragma once

#include "removal/installer.h"

#include <QString>
#include <QStringList>

// What the Flatpak and snap installers share: a command-line tool of the system's own that
// keeps its bookkeeping and authorisation to itself.
namespace ToolInstaller {

// A plan for `name`, skipped in a prepared tree and impossible without the tool.
InstallerPlan plan(AppKind kind, const QString& name, const QString& tool,
                   const InstallerContext& context);

// Runs the tool; its exit status decides, its output is the reason when it fails.
InstallerStep run(const InstallerPlan& plan, const QString& tool, const QStringList& arguments,
                  const QStringList& environment = {});

} // namespace ToolInstaller
