#pragma once

#include "base/file_path.h"
#include "removal/safety_guard.h"

#include <optional>

// The guard judges paths as written; the file system would follow every symbolic link on the
// way to an item. The removal reaches an item by a walk that follows none below the Home
// folder and the root (which are resolved once, being where the user said they are), so a
// link there makes the item unreachable rather than redirecting it. This check gives that
// refusal a readable reason before anything is touched.
class LinkCheck {
public:
    explicit LinkCheck(const SafetyGuard& rules);

    // The Home folder and root as the file system reaches them.
    const SafetyGuard& resolvedRules() const { return m_resolvedRules; }

    // The path the walk will take to the item, when the guard of the resolved Home and root
    // accepts it there, in the same location its path names; nothing when a link on the way
    // leads elsewhere. The application's own bundle may be reached through a link: it is
    // judged once at the resolved place of its folder, and that path is then walked.
    std::optional<FilePath> reachedOnDisk(const FilePath& url, bool isApplication) const;

private:
    FilePath rebased(const FilePath& standardised) const;
    bool acceptsBundle(const FilePath& onDisk) const;

    SafetyGuard m_rules;
    SafetyGuard m_resolvedRules;
};
