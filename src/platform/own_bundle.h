#pragma once

#include <QString>

#include <optional>

namespace Platform {

// The program's own bundle identifier, so that Ornivex never lists or removes itself.
// A Linux build has no main bundle and uses a fixed identifier, which also keeps
// applications without any identifier listable.
std::optional<QString> ownBundleIdentifier();

} // namespace Platform
