#pragma once

#include "platform/process_runner.h"

namespace Platform {

// `unavailable`: the prompting tool could not be started at all.
enum class PromptOutcome { succeeded, cancelled, unavailable, failed };

// What each platform's prompting tool answers mean. Both are built everywhere, so that both
// are tested. The scripting tool reports a dismissed prompt as AppleScript error -128 in its
// output; pkexec exits with 126 when the prompt is dismissed or authorisation refused.
PromptOutcome promptOutcomeOfScriptingTool(const ProcessResult& result);
PromptOutcome promptOutcomeOfPkexec(const ProcessResult& result);

} // namespace Platform
