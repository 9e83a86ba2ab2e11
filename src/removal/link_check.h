#pragma once

#include "base/file_url.h"
#include "removal/safety_guard.h"

#include <optional>

// The guard judges paths as written; the file system follows every symbolic link on the way
// to an item. A Library folder replaced by a link would otherwise let a harmless-looking path
// remove the user's or, through the administrator prompt, the system's files. This judges
// the item as it will be reached: its parent folder resolved on disk, joined with its own
// name (the item itself is never resolved, so a link is removed as a link).
class LinkCheck {
public:
    explicit LinkCheck(const SafetyGuard& rules);

    // The item as the file system reaches it, when the guard of the resolved Home and root
    // folders accepts it there, in the same location its path names; nothing when the path
    // leads elsewhere. Bundles may lie anywhere, so for them only the guard's verdict counts.
    // Removing this path rather than the one written leaves no link to be swapped between
    // the check and the removal.
    std::optional<FileUrl> reachedOnDisk(const FileUrl& url) const;

private:
    bool acceptsBundle(const FileUrl& onDisk) const;

    SafetyGuard m_rules;
    SafetyGuard m_resolvedRules;
};
