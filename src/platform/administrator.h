#pragma once

#include "platform/process_runner.h"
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

// What each platform's tool answers mean. Both are built everywhere, so that both are tested.
// The scripting tool reports a dismissed prompt as AppleScript error -128 in its output;
// pkexec exits with 126 when the prompt is dismissed or authorisation refused.
AdministratorOutcome outcomeOfScriptingTool(const ProcessResult& result);
AdministratorOutcome outcomeOfPkexec(const ProcessResult& result);

} // namespace Platform
