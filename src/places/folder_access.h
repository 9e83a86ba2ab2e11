#pragma once

#include "base/file_path.h"

#include <QObject>
#include <QString>

#include <array>

// The folders Ornivex needs access to, and the user's real Home folder.
namespace FolderAccess {
Q_NAMESPACE

enum class Folder { home, applications };
Q_ENUM_NS(Folder)

inline constexpr std::array allFolders{Folder::home, Folder::applications};

QString rawValue(Folder folder);

// The home directory of the user database entry for the real user id, so that a changed
// HOME cannot redirect what Ornivex searches and removes; Qt's home path when there is no
// entry. Computed once.
const FilePath& realHome();

} // namespace FolderAccess
