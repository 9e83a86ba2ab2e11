#pragma once

#include <QString>

#include <optional>

namespace Platform {

// Deletes the item at once, a folder with everything inside it. Symbolic links are removed
// as links, never followed, so nothing outside the item is ever touched. Nothing on
// success, otherwise the system's description of the first error; deletion stops there.
std::optional<QString> deletePermanently(const QString& path);

} // namespace Platform
