/*
 * Judges one entry of a scan location against one application. The constructor folds the identity
 * once; leftoversOf() then tries the entry's own name, a launch list that starts a program inside
 * the bundle, the children of a nested folder and at last the related rules, and stops at the
 * first that yields something. A find made by name is put to the same rules for the other
 * applications, which fills in who shares it. What the scope already knows about candidates,
 * children and launch programs is taken from there.
 */
#include "scan/app_attribution.h"

#include "base/text.h"
#include "scan/matcher.h"
#include "scan/related_rules.h"

#include <algorithm>

namespace {

using namespace Matcher::Folded;

template <typename Rule>
bool anyMatches(const QString& name, const QList<QString>& candidates, Rule rule) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const QString& candidate) { return rule(name, candidate); });
}

// "com.vendor.app.beta" holds the application's identifier as a whole token, yet it is another
// edition's; the deeper search reports it as such, never checked.
bool isOwnIdentifier(const QString& name, const AppIdentity& identity) {
    // An identity without an identifier stops at the first test, which also keeps both
    // dereferences valid.
    return identity.bundleID && bundleIDMatches(name, *identity.bundleID) &&
           !RelatedRules::isOtherEditionIdentifier(name, *identity.bundleID);
}

// The rules by which an entry of a scan location belongs to an identity, strongest first.
// Whether another application shares the entry is decided by the same rules.
std::optional<MatchKind> entryKind(const QString& name, const ScanLocation& location,
                                   const AppIdentity& identity) {
    if (isOwnIdentifier(name, identity))
        return MatchKind::bundleID;
    if (location.allowsNameMatch && anyMatches(name, identity.names, nameMatches))
        return MatchKind::name;
    // Does not depend on allowsNameMatch: a crash report can be claimed by a name or the
    // executable's name even where plain names do not count.
    if (location.crashReports &&
        (anyMatches(name, identity.names, crashReportMatches) ||
         (identity.executableName && crashReportMatches(name, *identity.executableName))))
        return MatchKind::name;
    if (anyMatches(name, identity.helperBundleIDs, bundleIDMatches))
        return MatchKind::helper;
    return std::nullopt;
}

// The narrower rules one level below an entry that did not match itself; `joined` is the
// folded "entry child" text that finds a vendor folder holding the application's folder.
std::optional<MatchKind> childKind(const QString& child, const QString& joined,
                                   const ScanLocation& location, const AppIdentity& identity) {
    if (isOwnIdentifier(child, identity))
        return MatchKind::bundleID;
    if (anyMatches(child, identity.helperBundleIDs, bundleIDMatches))
        return MatchKind::helper;
    // The joined text has to equal a whole name: folder "Sample" with child "Editor" is claimed by
    // an application named "Sample Editor", not by one named "Sample Editor Pro".
    if (location.allowsNameMatch && identity.names.contains(joined))
        return MatchKind::name;
    return std::nullopt;
}

} // namespace

AppAttribution::AppAttribution(const AppIdentity& identity, OtherApps others, LeftoverSearch search)
    : m_self(foldedIdentity(identity)), m_launchList(identity.bundlePath),
      m_others(std::move(others)) {
    // Built from the members, not the parameters: `others` has been moved from by now, and
    // `identity` is not folded.
    if (search == LeftoverSearch::withRelated)
        m_related.emplace(m_self, m_others);
}

QList<Leftover> AppAttribution::leftoversOf(const ScanLocation& location,
                                            const FileSystem::DirectoryEntry& entry,
                                            const EntryScope& scope) const {
    // Most entries of a location are not the application's: their path is built only where a
    // rule needs it.
    const auto url = [&] { return location.url.appending(entry.name); };
    const QString key = Text::foldedForMatching(entry.name);
    if (std::optional<MatchKind> kind = entryKind(key, location, m_self)) {
        // A match by name or helper is reported as a launch target when the list starts something
        // in the bundle. An identifier match stays as it is and spares the look at the list.
        if (*kind != MatchKind::bundleID && launchesInsideBundle(location, url, scope))
            kind = MatchKind::launchTarget;
        // Asks the name rules alone, so an application tied to this entry merely by what its
        // launch list starts is not named as sharing it.
        const auto belongs = [&](const AppIdentity& other) {
            return entryKind(key, location, other).has_value();
        };
        return {{url(), location.category, *kind, 0, sharedWith(belongs, scope),
                 location.isSystem, std::nullopt}};
    }
    if (launchesInsideBundle(location, url, scope))
        return {{url(),
                 location.category,
                 MatchKind::launchTarget,
                 0,
                 {},
                 location.isSystem,
                 std::nullopt}};
    if (location.nested && entry.isRealDirectory()) {
        QList<Leftover> children = childLeftovers(location, url(), entry.name, scope);
        // With no child found, control falls through to the related rules; with one, the folder
        // itself is not put to them.
        if (!children.isEmpty())
            return children;
    }
    return m_related ? m_related->entryLeftovers(location, entry, key, scope) : QList<Leftover>();
}

template <typename Belongs>
QList<QString> AppAttribution::sharedWith(Belongs belongs, const EntryScope& scope) const {
    QList<QString> names;
    m_others.forEach(
        [&](const AppIdentity& other, qsizetype) {
            if (belongs(other))
                names.append(other.displayName);
            return true;
        },
        scope.candidates());
    return names;
}

template <typename Url>
bool AppAttribution::launchesInsideBundle(const ScanLocation& location, const Url& url,
                                          const EntryScope& scope) const {
    if (!location.launchPlists)
        return false;
    // A remembered list that is empty still counts as known, so the file is not read again; url()
    // is called only when nothing was remembered.
    if (const std::optional<QList<QString>>& programs = scope.launchPrograms())
        return m_launchList.startsInside(*programs);
    return m_launchList.launchesInside(url());
}

bool AppAttribution::mayOwn(const EntryScope::ChildCandidates* candidates, qsizetype child) const {
    // Without candidates nothing has been ruled out, so the child must be judged in full.
    if (!candidates)
        return true;
    const std::vector<qsizetype>& apps = (*candidates)[size_t(child)];
    // The binary search relies on each child's list being sorted, as CataloguePass::collectBelow
    // leaves it.
    return std::binary_search(apps.begin(), apps.end(), m_others.self());
}

QList<Leftover> AppAttribution::childLeftovers(const ScanLocation& location, const FilePath& folder,
                                               const QString& folderName,
                                               const EntryScope& scope) const {
    QList<Leftover> found;
    const QString folderKey = Text::foldedForMatching(folderName);
    const EntryScope::ChildCandidates* candidates = scope.childCandidates(folder.path());
    const QList<FileSystem::DirectoryEntry> children = scope.entriesOf(folder.path());
    // Candidates belong to children by position, so the index counts skipped children too, and the
    // listing must keep the order it had when the candidates were collected.
    for (qsizetype index = 0; index < children.size(); ++index) {
        const FileSystem::DirectoryEntry& entry = children[index];
        const QString& child = entry.name;
        if (child == u".DS_Store" || !mayOwn(candidates, index))
            continue;
        const QString key = Text::foldedForMatching(child);
        // Built the same way as the text collectBelow looks up, so a child that matches only
        // together with its folder's name gets past mayOwn().
        const QString joined = Text::foldedForMatching(folderName + u' ' + child);
        const std::optional<MatchKind> kind = childKind(key, joined, location, m_self);
        const EntryScope below = scope.belowChild(candidates, index);
        if (!kind) {
            // Only a child that the narrower rules left unclaimed gets here, so no child is
            // reported by both.
            if (m_related)
                found.append(
                    m_related->childLeftovers(location, folder, folderKey, entry, key, below));
            continue;
        }
        const auto belongs = [&](const AppIdentity& other) {
            return childKind(key, joined, location, other).has_value();
        };
        found.append({folder.appending(child), location.category, *kind, 0,
                      sharedWith(belongs, below), location.isSystem, std::nullopt});
    }
    return found;
}
