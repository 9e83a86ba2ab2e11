/*
 * Decides whether an entry that the exact rules left alone belongs to one application, and under
 * which kind. A name first passes the cheap `mayRelate` filter; then a rule chain runs for the
 * application itself and, in `judged`, for the other installed applications. Another application's
 * exact claim or more specific rule drops the find, while other fits are recorded as shared.
 * Folders of known purpose go through `filesIn`, which judges the files inside instead of the
 * folder. Rules compare the folded key, whereas paths are built from the name on disk.
 */
#include "scan/related_attribution.h"

#include "base/text.h"
#include "scan/matcher.h"
#include "scan/related_rules.h"

#include <algorithm>
#include <optional>

namespace {

using namespace RelatedRules;

// The related rules for a top-level entry of a location, most specific first.
std::optional<MatchKind> entryKind(QStringView name, const ScanLocation& location,
                                   const RelatedIdentity& app) {
    // The first rule that fits returns, so the order decides the kind. `judged` drops a vendor
    // find when another application has a more specific one; a rule moved below the vendor rule
    // would therefore lose finds that both rules fit.
    if (isOtherEditionIdentifier(name, app.bundleID))
        return MatchKind::otherEdition;
    if (isIdentifierVariant(name, app))
        return MatchKind::identifierVariant;
    if (isOtherIdentifier(name, app))
        return MatchKind::otherIdentifier;
    if (location.crashReports && isCrashReporterPlist(name, app))
        return MatchKind::crashReport;
    if (location.allowsNameMatch) {
        if (isOtherName(name, app))
            return MatchKind::otherName;
        if (isPartName(name, app))
            return MatchKind::appPart;
        if (isNameVariant(name, app))
            return MatchKind::nameVariant;
    }
    // `isVendorFolder` counts only where the location allows name matches, `isSameVendor` in any
    // location.
    if (isSameVendor(name, app) || (location.allowsNameMatch && isVendorFolder(name, app)))
        return MatchKind::vendor;
    return std::nullopt;
}

// The related rules one level below an entry, where names alone say less. `joined` is the
// folder's name, a space and the child's.
std::optional<MatchKind> childKind(QStringView folder, QStringView child, const QString& joined,
                                   const ScanLocation& location, const RelatedIdentity& app) {
    if (isOtherEditionIdentifier(child, app.bundleID))
        return MatchKind::otherEdition;
    if (isIdentifierVariant(child, app))
        return MatchKind::identifierVariant;
    if (isOtherIdentifier(child, app))
        return MatchKind::otherIdentifier;
    if (isCrashFolderChild(folder, child, app))
        return MatchKind::crashReport;
    if (location.allowsNameMatch) {
        if (isVersionedProductFolder(child, app))
            return MatchKind::nameVariant;
        // For the folder "acme" and the child "studio", `joined` is "acme studio", so an
        // application of that name is found although neither part equals it. In nested locations
        // `joined` arrives empty.
        if (app.names.contains(child.toString()) || app.names.contains(joined))
            return MatchKind::nameInFolder;
        if (isPartName(child, app))
            return MatchKind::appPart;
    }
    if (isSameVendor(child, app))
        return MatchKind::vendor;
    return std::nullopt;
}

bool isApplicationSupport(const ScanLocation& location) {
    return location.category == LeftoverCategory::appSupport;
}

// Turns a yes-or-no rule into the signature that `filesIn` takes. Rule and kind are template
// arguments, so an instance is a plain function that converts to a `FileKind` pointer, which a
// capturing lambda could not.
template <bool (*rule)(QStringView, const RelatedIdentity&), MatchKind kind>
std::optional<MatchKind> fileKind(QStringView name, const RelatedIdentity& app) {
    if (rule(name, app))
        return kind;
    return std::nullopt;
}

constexpr auto recentDocuments = fileKind<isRecentDocumentsList, MatchKind::recentDocuments>;
constexpr auto browserHosts = fileKind<isNativeMessagingHost, MatchKind::browserHost>;

} // namespace

RelatedAttribution::RelatedAttribution(const AppIdentity& self, OtherApps others)
    : m_self(relatedIdentity(self)), m_others(std::move(others)) {}

QList<Leftover> RelatedAttribution::entryLeftovers(const ScanLocation& location,
                                                   const FileSystem::DirectoryEntry& entry,
                                                   const QString& key,
                                                   const EntryScope& scope) const {
    QList<Leftover> found;
    // Most entries relate to nothing; their path is not worth building.
    const auto url = [&] { return location.url.appending(entry.name); };
    // A vendor folder in a location without nested search ("Logs/Vendor/Product2026.1") is
    // looked into only when the identifier names it, which keeps the cost to a few folders;
    // as in nested search, what is found inside counts before the folder itself.
    if (!location.nested && location.allowsNameMatch && entry.isRealDirectory() &&
        m_self.identifierWords.contains(key)) {
        const FilePath folder = url();
        const EntryScope::ChildCandidates* candidates = scope.childCandidates(folder.path());
        // A child's index in this listing goes to `belowChild` along with the folder's candidates,
        // so filtering or sorting the list before the loop would pair children with the wrong
        // scope.
        const QList<FileSystem::DirectoryEntry> children = scope.entriesOf(folder.path());
        for (qsizetype index = 0; index < children.size(); ++index)
            found.append(childLeftovers(location, folder, key, children[index],
                                        Text::foldedForMatching(children[index].name),
                                        scope.belowChild(candidates, index)));
    }
    // After a find inside, the folder itself is not listed; otherwise the same files would be
    // reported twice, once on their own and once as part of the folder.
    if (found.isEmpty() && mayRelate(key, m_self)) {
        // The lambda takes the application as a parameter because `judged` runs it for the other
        // applications too, not just for `m_self`.
        found = judged(location, url(), key, scope,
                       [&](const RelatedIdentity& app) { return entryKind(key, location, app); });
    }
    return found;
}

QList<Leftover> RelatedAttribution::childLeftovers(const ScanLocation& location,
                                                   const FilePath& folder, const QString& folderKey,
                                                   const FileSystem::DirectoryEntry& child,
                                                   const QString& key,
                                                   const EntryScope& scope) const {
    // Nested search lists every child of every folder that did not match, so the common
    // case, an unrelated name, must cost no more than the few searches of `mayRelate`.
    const bool isSupportFolder = child.isRealDirectory() && isApplicationSupport(location);
    if (isSupportFolder && isRecentDocumentsFolder(folderKey, key)) {
        // Returning here also keeps the folder away from the general rules below, so a system
        // location gives nothing for it.
        if (location.isSystem)
            return {};
        return filesIn(location, folder.appending(child.name), recentDocuments, scope);
    }
    // The result is final even when empty: such a folder holds the manifests of several
    // applications and must not be attributed as a whole.
    if (isSupportFolder && isNativeMessagingHostsFolder(key))
        return filesIn(location, folder.appending(child.name), browserHosts, scope);
    QList<Leftover> found;
    // Nested search finds the folder and the child that spell the name by the exact rules;
    // elsewhere only the deeper search looks inside a folder.
    const QString joined = location.nested ? QString() : folderKey + u' ' + key;
    // Either spelling may pass the filter. The empty `joined` of a nested location is skipped, not
    // searched for.
    if (mayRelate(key, m_self) || (!joined.isEmpty() && mayRelate(joined, m_self))) {
        found = judged(location, folder.appending(child.name), key, scope,
                       [&](const RelatedIdentity& app) {
                           return childKind(folderKey, key, joined, location, app);
                       });
    }
    // Browsers keep their hosts one level further down as well ("Vendor/Browser/...").
    if (found.isEmpty() && isSupportFolder) {
        // Reached when the child itself gave nothing. The child's name on disk is used here, since
        // the folded key need not be a valid path.
        const FilePath hosts =
            folder.appending(child.name).appending(QStringLiteral("NativeMessagingHosts"));
        found = filesIn(location, hosts, browserHosts, scope);
    }
    return found;
}

QList<Leftover> RelatedAttribution::filesIn(const ScanLocation& location, const FilePath& folder,
                                            FileKind kind, const EntryScope& scope) const {
    QList<Leftover> found;
    // Files are judged one by one, so a folder with files of three applications can give one find
    // and leave the other two alone.
    for (const FileSystem::DirectoryEntry& entry : scope.entriesOf(folder.path())) {
        const QString key = Text::foldedForMatching(entry.name);
        if (!mayRelate(key, m_self))
            continue;
        found.append(judged(location, folder.appending(entry.name), key, scope,
                            [&](const RelatedIdentity& app) { return kind(key, app); }));
    }
    return found;
}

template <typename Rule>
QList<Leftover> RelatedAttribution::judged(const ScanLocation& location, const FilePath& url,
                                           const QString& key, const EntryScope& scope,
                                           Rule rule) const {
    // The application's own rule runs first, because the two walks over the other applications are
    // needed only when it fits.
    const std::optional<MatchKind> kind = rule(m_self);
    // An exact claim by another application outweighs any related match, even one by identifier.
    if (!kind || isClaimedByAnother(key, scope))
        return {};
    QList<QString> sharedWith;
    // `forEach` gives false when the callback stopped it, so `yields` means that some application
    // had the better claim. Names gathered up to then are dropped with the find.
    const bool yields = !m_others.forEach(
        [&](const AppIdentity&, qsizetype index) {
            // Taken from the table by index, which avoids deriving the related identity again for
            // each entry judged.
            const RelatedIdentity& other = m_others.table().related(index);
            const std::optional<MatchKind> otherKind = rule(other);
            if (!otherKind)
                return true;
            // An entry that fits this application by vendor and another by name is left to the
            // other. The reverse is no reason to yield: if this one fits by name and the other by
            // vendor, the find stays and the other is listed in `sharedWith`. Two vendor fits
            // share as well.
            if (*kind == MatchKind::vendor && *otherKind != MatchKind::vendor)
                return false;
            sharedWith.append(other.displayName);
            return true;
        },
        scope.candidates());
    if (yields)
        return {};
    return {{url, location.category, *kind, 0, sharedWith, location.isSystem, std::nullopt}};
}

bool RelatedAttribution::isClaimedByAnother(const QString& key, const EntryScope& scope) const {
    using namespace Matcher::Folded;
    // The callback returns false at the first claim, which ends the walk, and the negation makes
    // that true. An application without an identifier can still claim by one of its names.
    return !m_others.forEach(
        [&](const AppIdentity& other, qsizetype) {
            return !((other.bundleID && bundleIDMatches(key, *other.bundleID)) ||
                     std::any_of(other.names.begin(), other.names.end(),
                                 [&](const QString& name) { return nameMatches(key, name); }));
        },
        scope.candidates());
}
