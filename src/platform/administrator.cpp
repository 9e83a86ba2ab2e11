/*
 * Maps what a prompting tool returned to an outcome, testing for a failed start, then for success,
 * then for that tool's own sign of a dismissed prompt, and checks who could replace the helper.
 */
#include "platform/administrator.h"

#include "platform/path_trust.h"

#include <QFile>

namespace Platform {

AdministratorOutcome outcomeOfScriptingTool(const ProcessResult& result) {
    if (!result.started)
        return AdministratorOutcome::unavailable;
    // Tested before the output, so a script that succeeds while printing -128 is not reported as
    // cancelled.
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
    // Other nonzero statuses, 127 for example, count as failed.
    if (result.status == 126)
        return AdministratorOutcome::cancelled;
    return AdministratorOutcome::failed;
}

std::optional<QString> untrustedHelper(const QString& helper) {
    const std::optional<QString> problem = replaceableByOthers(
        QFile::encodeName(helper), {.owner = 0, .acceptsStickyRootFolders = true});
    if (!problem)
        return std::nullopt;
    return QStringLiteral("the administrator helper cannot be trusted: %1").arg(*problem);
}

} // namespace Platform
