#include "platform/administrator.h"

namespace Platform {

AdministratorOutcome outcomeOfScriptingTool(const ProcessResult& result) {
    if (!result.started)
        return AdministratorOutcome::unavailable;
    if (result.status == 0)
        return AdministratorOutcome::succeeded;
    if (result.output.contains(QStringLiteral("-128")))
        return AdministratorOutcome::cancelled;
    return AdministratorOutcome::failed;
}

AdministratorOutcome outcomeOfPkexec(const ProcessResult& result) {
    if (!result.started)
        return AdministratorOutcome::unavailable;
    if (result.status == 0)
        return AdministratorOutcome::succeeded;
    if (result.status == 126)
        return AdministratorOutcome::cancelled;
    return AdministratorOutcome::failed;
}

} // namespace Platform
