#include "removal/link_check.h"

#include "places/folder_access.h"
#include "platform/resolved_folder.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The folder the user database names as the Home folder, as it was the first time a removal
// looked: a folder swapped in at that path later is not it.
const std::optional<Platform::ResolvedFolder>& realHomeFolder() {
    static const std::optional<Platform::ResolvedFolder> folder =
        Platform::resolveFolder(FolderAccess::realHome().path());
    return folder;
}

// Resolved by descriptor; a folder that cannot be resolved, or a real Home folder that is no
// longer the user database's, keeps its path as written, and the walk, which follows no
// link, then fails for it.
FilePath resolvedFolder(const FilePath& folder) {
    const std::optional<Platform::ResolvedFolder> resolved = Platform::resolveFolder(folder.path());
    if (!resolved)
        return folder;
    if (folder == FolderAccess::realHome() &&
        (!realHomeFolder() || realHomeFolder()->identity != resolved->identity))
        return folder;
    return FilePath(resolved->path);
}

// The same places with every folder as the file system reaches it.
Places resolvedPlaces(const Places& places) {
    Places resolved = places;
    resolved.home = resolvedFolder(places.home);
    resolved.root = resolvedFolder(places.root);
    resolved.xdg = places.xdg.mapped(resolvedFolder);
    return resolved;
}

bool isInside(const QString& path, const QString& folder) {
    return folder == u"/" || path == folder || path.startsWith(folder + u'/');
}

} // namespace

LinkCheck::LinkCheck(const SafetyGuard& rules)
    : m_rules(rules), m_resolvedRules(resolvedPlaces(rules.places())) {}

std::optional<FilePath> LinkCheck::reachedOnDisk(const FilePath& url, bool isApplication) const {
    const FilePath standardised = url.standardised();
    if (isApplication && SafetyGuard::isApplicationBundle(standardised)) {
        const QString parent =
            QFileInfo(standardised.deletingLastComponent().path()).canonicalFilePath();
        if (parent.isEmpty())
            return std::nullopt;
        const FilePath onDisk = FilePath(parent).appending(standardised.lastComponent());
        return acceptsBundle(onDisk) ? std::optional(onDisk) : std::nullopt;
    }
    const FilePath onDisk = rebased(standardised);
    const QString parent = onDisk.deletingLastComponent().path();
    // A parent that cannot be resolved is missing or out of the user's reach: the walk tells.
    const QString resolvedParent = QFileInfo(parent).canonicalFilePath();
    if (!resolvedParent.isEmpty() && resolvedParent != parent)
        return std::nullopt;
    if (m_resolvedRules.refusal(onDisk) ||
        m_resolvedRules.acceptingLocation(onDisk) != m_rules.acceptingLocation(standardised))
        return std::nullopt;
    return onDisk;
}

// The Home folder or root that holds the path (the deeper one when both do), in its
// resolved form.
FilePath LinkCheck::rebased(const FilePath& standardised) const {
    const QString path = standardised.path();
    const FilePath* base = nullptr;
    const FilePath* resolved = nullptr;
    for (const auto& [written, onDisk] : {std::pair{&m_rules.home(), &m_resolvedRules.home()},
                                          std::pair{&m_rules.root(), &m_resolvedRules.root()}}) {
        if (isInside(path, written->path()) &&
            (!base || written->path().size() > base->path().size())) {
            base = written;
            resolved = onDisk;
        }
    }
    if (!base || base->path() == resolved->path())
        return standardised;
    const QString below = base->path() == u"/" ? path.mid(1) : path.mid(base->path().size() + 1);
    return below.isEmpty() ? *resolved : resolved->appending(below);
}

// Resolving /tmp or /var yields their /private form, which the system-application rule
// refuses; a bundle that the guard accepts in either spelling of such an alias stays
// acceptable.
bool LinkCheck::acceptsBundle(const FilePath& onDisk) const {
    const QStringList spellings = SafetyGuard::equivalentPaths(onDisk.path());
    return std::any_of(spellings.begin(), spellings.end(), [this](const QString& spelling) {
        return m_resolvedRules.isRemovable(FilePath(spelling));
    });
}
