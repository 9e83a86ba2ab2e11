#pragma once

#include "platform/system_tools.h"

#include <QString>

namespace Platform {

// Unloads a launch agent from the current user's session before its file goes. Whether the
// agent was loaded at all does not matter, so the outcome is not reported.
void bootOutUserAgent(const QString& plistPath, const SystemTools& tools);

} // namespace Platform
