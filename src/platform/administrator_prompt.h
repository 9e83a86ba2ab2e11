#pragma once

#include "platform/process_runner.h"

#include <QString>

#include <optional>

#include <QString>

#include <optional>

namespace Platform {

// `unavailable`: the prompting tool could not be started at all.
enum class PromptOutcome { succeeded, cancelled, unavailable, failed };

// What each platform's prompting tool answers mean. Both are built everywhere, so that both
// are tested. The scripting tool reports a dismissed prompt as AppleScript error -128 in its
// output; pkexec exits with 126 when the prompt is dismissed or authorisation refused.
PromptOutcome promptOutcomeOfScriptingTool(const ProcessResult& result);
PromptOutcome promptOutcomeOfPkexec(const ProcessResult& result);

// Why the helper at `helper` must not be handed to pkexec, which runs whatever is at that
// path once the prompt is answered, with root's rights: a file that anyone but root could
// replace meanwhile would be theirs to choose. A sticky folder of root's such as /tmp lets no
// one else replace root's own entries in it. Nothing when root alone can replace it.
std::optional<QString> untrustedHelper(const QString& helper);

// Why the helper at `helper` must not be handed to pkexec, which runs whatever is at that
// path once the prompt is answered, with root's rights: a file that anyone but root could
// replace meanwhile would be theirs to choose. A sticky folder of root's such as /tmp lets no
// one else replace root's own entries in it. Nothing when root alone can replace it.
std::optional<QString> untrustedHelper(const QString& helper);

} // namespace Platform
