#pragma once

#include "platform/workspace.h"

#include <memory>

namespace Platform {

// The workspace of the window: the desktop's alert sound and its handler for settings links.
std::unique_ptr<Workspace> makeDesktopWorkspace();

} // namespace Platform
