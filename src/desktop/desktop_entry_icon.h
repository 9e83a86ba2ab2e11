#pragma once

#include "base/file_path.h"

#include <QImage>
#include <QString>

#include <optional>

namespace Platform {

// What a desktop entry's Icon names: a file of its own, else a name of the icon theme.
struct DesktopEntryIcon {
    std::optional<QImage> image;
    QString themeName;
};

// The icon of the desktop entry at `entry`: the file Icon names, or the theme's icon of that
// name as the entry's own data folder holds it (share/icons/hicolor, share/pixmaps), which is
// where a package, a Flatpak's export or a prepared tree keeps it. Reads the disk, so it
// belongs on a worker thread.
DesktopEntryIcon desktopEntryIcon(const FilePath& entry);

} // namespace Platform
