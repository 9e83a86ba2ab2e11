#pragma once

#include "base/file_path.h"

#include <QString>

// A path as the views show it: inside the Home folder as "~/...", inside a managed root other
// than "/" (the demo tree) as the path the item would have on a real disk.
QString displayPath(const FilePath& url, const FilePath& home, const FilePath& root);
