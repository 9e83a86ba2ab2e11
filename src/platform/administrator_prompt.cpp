/*
 * Translates process results into prompt outcomes and words the reason for refusing a helper,
 * keeping no state between calls.
 */
#include "platform/administrator_prompt.h"

#include "platform/path_trust.h"

#include <QFile>

namespace Platform {

PromptOutcome promptOutcomeOfScriptingTool(const ProcessResult& result) {
    // Comes first because the status and output describe a run only if the tool was started.
    if (!result.started)
        return PromptOutcome::unavailable;
    if (result.status == 0)
        return PromptOutcome::succeeded;
    if (result.output.contains(QStringLiteral("-128")))
        return PromptOutcome::cancelled;
    return PromptOutcome::failed;
}

PromptOutcome promptOutcomeOfPkexec(const ProcessResult& result) {
    if (!result.started)
        return PromptOutcome::unavailable;
    if (result.status == 0)
        return PromptOutcome::succeeded;
    // The status alone decides here; the output is not searched.
    if (result.status == 126)
        return PromptOutcome::cancelled;
    return PromptOutcome::failed;
}

std::optional<QString> untrustedHelper(const QString& helper) {
    // Owner 0 is root's user id, and the path is passed in the encoding the file system uses.
    const std::optional<QString> problem = replaceableByOthers(
        QFile::encodeName(helper), {.owner = 0, .acceptsStickyRootFolders = true});
    if (!problem)
        return std::nullopt;
    return QStringLiteral("the administrator helper cannot be trusted: %1").arg(*problem);
}

} // namespace Platform
