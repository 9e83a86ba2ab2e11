#pragma once

#include <QString>

#include <optional>

namespace Platform {

// Moves the item itself (a link stays a link) to the user's Trash. Nothing on success,
// otherwise the system's description of what went wrong; the item is then still in place.
std::optional<QString> moveToTrash(const QString& path);

} // namespace Platform
