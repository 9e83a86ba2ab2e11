#pragma once

#include <QString>

#include <optional>

namespace Platform {

// The home directory that the user database records for the process's real user id;
// nothing when there is no entry or it records no home directory.
std::optional<QString> homeOfRealUser();

} // namespace Platform
