#pragma once

#include "platform/item_status.h"

#include <QString>

#include <optional>

namespace Platform {

// A folder as the file system reaches it, links on the way followed once.
struct ResolvedFolder {
    QString path;
    FileIdentity identity;
};

// Opens the folder at `path` once, following links, and reads back from the descriptor where
// it is: unlike resolving the path component by component, a link swapped in meanwhile cannot
// yield a path that mixes two trees. The resolved path is then walked without following any
// link and must reach the same folder. Nothing when the folder cannot be opened or moved
// while it was being resolved.
std::optional<ResolvedFolder> resolveFolder(const QString& path);

} // namespace Platform
