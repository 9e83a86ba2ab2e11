#include "platform/administrator.h"

#include "platform/process_runner.h"

namespace Platform {

#ifdef Q_OS_MACOS
AdministratorOutcome runAsAdministrator(const QString&, const QString& appleScriptStatement,
                                        const SystemTools& tools) {
    const ProcessResult result =
        runProcess(tools.osascript, {QStringLiteral("-e"), appleScriptStatement});
    if (result.status == 0)
        return AdministratorOutcome::succeeded;
    // AppleScript's error number for a dismissed prompt.
    if (result.output.contains(QStringLiteral("-128")))
        return AdministratorOutcome::cancelled;
    return AdministratorOutcome::failed;
}
#else
AdministratorOutcome runAsAdministrator(const QString& shellScript, const QString&,
                                        const SystemTools& tools) {
    const ProcessResult result =
        runProcess(tools.pkexec, {tools.shell, QStringLiteral("-c"), shellScript});
    if (result.status == 0)
        return AdministratorOutcome::succeeded;
    // pkexec's status when the prompt was dismissed or authorisation refused.
    if (result.status == 126)
        return AdministratorOutcome::cancelled;
    return AdministratorOutcome::failed;
}
#endif

} // namespace Platform
