#include "platform/administrator.h"

namespace Platform {

AdministratorOutcome outcomeOfScriptingTool(const ProcessResult& result) {
    if (result.status == 0)
        return AdministratorOutcome::succeeded;
    if (result.output.contains(QStringLiteral("-128")))
        return AdministratorOutcome::cancelled;
    return AdministratorOutcome::failed;
}

AdministratorOutcome outcomeOfPkexec(const ProcessResult& result) {
    if (result.status == 0)
        return AdministratorOutcome::succeeded;
    if (result.status == 126)
        return AdministratorOutcome::cancelled;
    return AdministratorOutcome::failed;
}

#ifdef Q_OS_MACOS
AdministratorOutcome runAsAdministrator(const QString&, const QString& appleScriptStatement,
                                        const SystemTools& tools) {
    return outcomeOfScriptingTool(
        runProcess(tools.osascript, {QStringLiteral("-e"), appleScriptStatement}));
}
#else
AdministratorOutcome runAsAdministrator(const QString& shellScript, const QString&,
                                        const SystemTools& tools) {
    return outcomeOfPkexec(
        runProcess(tools.pkexec, {tools.shell, QStringLiteral("-c"), shellScript}));
}
#endif

} // namespace Platform
