#pragma once

#include "base/desktop_entry.h"
#include "base/file_path.h"
#include "base/xdg_directories.h"

#include <QList>
#include <QString>

// One application entry of the desktop's menus, with the id the Desktop Entry standard gives
// it: its path below an "applications" folder, "/" written as "-", without ".desktop".
struct ShownDesktopEntry {
    QString id;
    FilePath file;
    DesktopEntry entry;

    friend bool operator==(const ShownDesktopEntry&, const ShownDesktopEntry&) = default;
};

namespace DesktopEntrySource {

// The "applications" folders in the order of precedence: the user's first, then the system's.
QList<FilePath> applicationFolders(const XdgDirectories& xdg);

// Every entry the desktop would show: for each id the entry of the folder that takes
// precedence, unless that one is Hidden, is no application, is not shown (NoDisplay), is not
// shown on this desktop (OnlyShowIn, NotShowIn) or names a missing program (TryExec).
// Sorted by id.
QList<ShownDesktopEntry> shownEntries(const XdgDirectories& xdg);

// Whether the desktop shows an entry, by the rules above other than precedence.
bool isShown(const DesktopEntry& entry, const XdgDirectories& xdg);

} // namespace DesktopEntrySource
