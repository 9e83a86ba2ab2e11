#pragma once

#include "base/file_path.h"

namespace Platform {

// Opens a file-manager window with the item selected; where no file manager answers that
// request, opens the folder that holds the item. Returns at once; the item need not exist.
void revealInFileManager(const FilePath& item);

} // namespace Platform
