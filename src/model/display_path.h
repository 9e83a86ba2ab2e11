#pragma once

#include "base/file_url.h"

#include <QString>

// A path as the views show it: inside the Home folder as "~/...", inside a managed root other
// than "/" (the demo tree) as the path the item would have on a real disk.
QString displayPath(const FileUrl& url, const FileUrl& home, const FileUrl& root);
