#pragma once

#include "base/desktop_entry.h"

#include <QString>

#include <optional>

namespace DesktopEntryFile {

// The desktop entry at `path`, read like a property list (a regular file within the size
// limit, never a FIFO), or nothing when it cannot be read or parsed.
std::optional<DesktopEntry> read(const QString& path, QStringView group = u"Desktop Entry");

} // namespace DesktopEntryFile
