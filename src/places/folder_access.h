#pragma once

#include "base/file_path.h"

// The user's real Home folder.
namespace FolderAccess {

// The home directory of the user database entry for the real user id, so that a changed
// HOME cannot redirect what Ornivex searches and removes; Qt's home path when there is no
// entry. Computed once.
const FilePath& realHome();

} // namespace FolderAccess
