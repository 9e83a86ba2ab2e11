#include "removal/link_check.h"

#include <QFileInfo>

namespace {

// realpath(3); a folder that does not exist keeps its path.
FileUrl resolvedFolder(const FileUrl& folder) {
    const QString canonical = QFileInfo(folder.path()).canonicalFilePath();
    return canonical.isEmpty() ? folder : FileUrl(canonical);
}

} // namespace

LinkCheck::LinkCheck(const SafetyGuard& rules)
    : m_rules(rules), m_resolvedRules(resolvedFolder(rules.home()), resolvedFolder(rules.root())) {}

bool LinkCheck::leadsElsewhere(const FileUrl& url) const {
    const FileUrl standardised = url.standardised();
    const QString parent =
        QFileInfo(standardised.deletingLastComponent().path()).canonicalFilePath();
    if (parent.isEmpty())
        return true;
    const FileUrl onDisk = FileUrl(parent).appending(standardised.lastComponent());
    if (m_resolvedRules.refusal(onDisk))
        return true;
    if (SafetyGuard::isApplicationBundle(standardised))
        return false;
    return m_resolvedRules.acceptingLocation(onDisk) != m_rules.acceptingLocation(standardised);
}
