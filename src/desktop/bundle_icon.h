#pragma once

#include "base/file_path.h"

#include <QImage>

#include <optional>

namespace Platform {

// The icon an application bundle declares with CFBundleIconFile in Contents/Resources, at a
// size fit for a 56-point header on a double-density screen; nothing when the bundle has
// none or it cannot be read. Reads the disk, so it belongs on a worker thread.
std::optional<QImage> bundleIcon(const FilePath& bundle);

} // namespace Platform
