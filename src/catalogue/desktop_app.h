#pragma once

#include "base/xdg_directories.h"
#include "catalogue/app_info.h"
#include "catalogue/desktop_entry_source.h"

#include <QString>

// What one desktop entry tells of its application: the names it is known by (Name in the
// user's language and untranslated, StartupWMClass, the program Exec runs) and that program.
// GenericName ("Text Editor") is never a name: many applications share it.
namespace DesktopApp {

AppInfo fromEntry(const ShownDesktopEntry& shown, const XdgDirectories& xdg);

// The file name of the program a desktop entry runs, or nothing for an entry without one.
std::optional<QString> programName(const DesktopEntry& entry);

// Appends `name` to `app.allNames` unless it is empty or listed already.
void addName(AppInfo& app, const QString& name);

} // namespace DesktopApp
