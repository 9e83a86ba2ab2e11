/*
 * Folds each identity once and, for the deeper search, derives the related identities from the
 * folded copies, so that one index serves both tables.
 */
#include "scan/compared_apps.h"

#include "base/text.h"

#include <algorithm>

// Works on its own copy, so the caller's text stays as it was; an absent identifier or executable
// name stays absent.
AppIdentity foldedIdentity(AppIdentity identity) {
    const auto fold = [](QString& text) { text = Text::foldedForMatching(text); };
    if (identity.bundleID)
        fold(*identity.bundleID);
    if (identity.executableName)
        fold(*identity.executableName);
    std::for_each(identity.helperBundleIDs.begin(), identity.helperBundleIDs.end(), fold);
    std::for_each(identity.names.begin(), identity.names.end(), fold);
    return identity;
}

ComparedApps::ComparedApps(const QList<AppIdentity>& identities, LeftoverSearch search) {
    m_identities.reserve(identities.size());
    for (const AppIdentity& identity : identities)
        m_identities.append(foldedIdentity(identity));
    // Otherwise `m_related` stays empty, and no index is valid for `related`.
    if (search == LeftoverSearch::withRelated) {
        m_related.reserve(identities.size());
        for (const AppIdentity& identity : m_identities)
            m_related.append(relatedIdentity(identity));
    }
}
