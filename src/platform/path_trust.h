#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace Platform {

// Who may change what a path leads to, checked from "/" down without following links.
struct PathTrust {
    // Besides root, the one user whose folders count as safe.
    uid_t owner = 0;
    // A folder writable by everyone but sticky and root's (such as /tmp) lets no one but the
    // owners of its entries replace them, and the next component is checked in turn.
    bool acceptsStickyRootFolders = false;
};

// Why something other than root and `trust.owner` could replace what `path` names, or an
// entry on its way, in a short phrase naming the place; nothing when no one else can. The
// path's own last component is judged too.
std::optional<QString> replaceableByOthers(const QByteArray& path, const PathTrust& trust);

} // namespace Platform
