#pragma once

#include "base/file_url.h"
#include "removal/safety_guard.h"

// The guard judges paths as written; the file system follows every symbolic link on the way
// to an item. A Library folder replaced by a link would otherwise let a harmless-looking path
// remove the user's or, through the administrator prompt, the system's files. This judges
// the item as it will be reached: its parent folder resolved on disk, joined with its own
// name (the item itself is never resolved, so a link is removed as a link).
class LinkCheck {
public:
    explicit LinkCheck(const SafetyGuard& rules);

    // True when the item, reached on disk, is refused by the guard of the resolved Home and
    // root folders, or lands in another location than its path names. Bundles may lie
    // anywhere, so for them only the guard's verdict counts.
    bool leadsElsewhere(const FileUrl& url) const;

private:
    SafetyGuard m_rules;
    SafetyGuard m_resolvedRules;
};
