#include "removal/link_check.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// realpath(3); a folder that does not exist keeps its path.
FileUrl resolvedFolder(const FileUrl& folder) {
    const QString canonical = QFileInfo(folder.path()).canonicalFilePath();
    return canonical.isEmpty() ? folder : FileUrl(canonical);
}

} // namespace

LinkCheck::LinkCheck(const SafetyGuard& rules)
    : m_rules(rules), m_resolvedRules(resolvedFolder(rules.home()), resolvedFolder(rules.root())) {}

std::optional<FileUrl> LinkCheck::reachedOnDisk(const FileUrl& url) const {
    const FileUrl standardised = url.standardised();
    const QString parent =
        QFileInfo(standardised.deletingLastComponent().path()).canonicalFilePath();
    if (parent.isEmpty())
        return std::nullopt;
    const FileUrl onDisk = FileUrl(parent).appending(standardised.lastComponent());
    if (SafetyGuard::isApplicationBundle(standardised))
        return acceptsBundle(onDisk) ? std::optional(onDisk) : std::nullopt;
    if (m_resolvedRules.refusal(onDisk) ||
        m_resolvedRules.acceptingLocation(onDisk) != m_rules.acceptingLocation(standardised))
        return std::nullopt;
    return onDisk;
}

// Resolving /tmp or /var yields their /private form, which the system-application rule
// refuses; a bundle that the guard accepts in either spelling of such an alias stays
// acceptable.
bool LinkCheck::acceptsBundle(const FileUrl& onDisk) const {
    const QStringList spellings = SafetyGuard::equivalentPaths(onDisk.path());
    return std::any_of(spellings.begin(), spellings.end(), [this](const QString& spelling) {
        return m_resolvedRules.isRemovable(FileUrl(spelling));
    });
}
