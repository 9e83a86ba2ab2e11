#pragma once

#include "base/file_path.h"
#include "catalogue/app_info.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// Whether an application may appear in the list at all: never one of the operating system's
// own, never Ornivex itself. Absent identifiers are equal, so an application without one is
// kept only while the program's own identifier is present.
bool isListable(const AppInfo& app, const std::optional<QString>& ownBundleID);

// Which application the words a user gave name, wherever they come from (the command line, a
// drop on the window, the demo's selection). Tried in this order:
// - a path (the words hold "/"): a listed desktop application whose own file or desktop
//   entry is there, else the bundle there;
// - a bundle's relative path (the words end in ".app", in any letter case);
// - the one listed application with exactly that name;
// - the listed applications with that identifier, in any letter case: the bundle identifier
//   (on Linux the Flatpak id or the snap's name), the desktop file id, either with or without
//   ".desktop", or the name of the package that installed it;
// - the listed applications with that name in any letter case.
// Relative paths are taken against `workingFolder`. A failure is the message to show; one
// for words that several applications answer to lists each with its path and identifier, so
// that the user can name one by its path.
std::variant<AppInfo, QString> lookUpApp(const QString& words, const QList<AppInfo>& listed,
                                         const std::optional<QString>& ownBundleID,
                                         const FilePath& workingFolder);
