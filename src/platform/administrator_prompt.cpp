#include "platform/administrator_prompt.h"

namespace Platform {

PromptOutcome promptOutcomeOfScriptingTool(const ProcessResult& result) {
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
    if (result.status == 126)
        return PromptOutcome::cancelled;
    return PromptOutcome::failed;
}

} // namespace Platform
