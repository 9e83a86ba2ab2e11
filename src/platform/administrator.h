#pragma once

#include "platform/system_tools.h"

#include <QString>

namespace Platform {

enum class AdministratorOutcome { succeeded, cancelled, failed };

// Runs a shell script with administrator rights behind the system's own prompt, blocking
// until the user has answered and the script has ended. macOS hands its scripting tool the
// AppleScript statement that wraps the script; Linux runs the script itself through polkit.
AdministratorOutcome runAsAdministrator(const QString& shellScript,
                                        const QString& appleScriptStatement,
                                        const SystemTools& tools);

} // namespace Platform
