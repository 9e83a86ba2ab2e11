#pragma once

#include "base/file_path.h"

#include <functional>

class QObject;

namespace Platform {

// Opens a file-manager window with the item selected; where no file manager answers that
// request, opens the folder that holds the item. Returns at once; the item need not exist.
// When neither could be asked, `failed` runs on `context`'s thread, unless `context` has gone
// by then, so that the window can say that nothing opened.
void revealInFileManager(const FilePath& item, QObject* context, std::function<void()> failed);

} // namespace Platform
