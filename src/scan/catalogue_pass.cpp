#include "scan/catalogue_pass.h"

#include "base/parallel.h"
#include "base/text.h"
#include "platform/property_list_file.h"
#include "scan/launch_property_list.h"
#include "scan/related_rules.h"
#include "scan/sorted_entries.h"

#include <algorithm>
#include <functional>

namespace {

QList<RelatedIdentity> relatedIdentities(const QList<AppIdentity>& folded, LeftoverSearch search) {
    QList<RelatedIdentity> related;
    if (search == LeftoverSearch::withRelated) {
        for (const AppIdentity& identity : folded)
            related.append(relatedIdentity(identity));
    }
    return related;
}

// The folders below a child of an Application Support folder that the deeper search reads:
// the lists of recent documents, and the hosts of a browser's extensions.
QString hostsFolderBelow(const FilePath& child, const QString& folderKey, const QString& childKey) {
    using namespace RelatedRules;
    if (isRecentDocumentsFolder(folderKey, childKey) || isNativeMessagingHostsFolder(childKey))
        return child.path();
    return child.appending(QStringLiteral("NativeMessagingHosts")).path();
}

// The bundle path as written up to its last separator: whatever a launch list starts inside
// the bundle begins with it and a separator too. Nothing for an application without a bundle.
std::optional<QString> enclosingFolder(const QString& bundlePath) {
    const qsizetype slash = bundlePath.lastIndexOf(u'/', -2);
    if (bundlePath.isEmpty() || slash < 0)
        return std::nullopt;
    return bundlePath.first(slash);
}

// A folder of this many entries holds more work than a thread should take on alone.
constexpr qsizetype crowdedFolder = 256;

void forEachShared(qsizetype count, CataloguePass::Helpers helpers,
                   const std::function<void(qsizetype)>& job) {
    if (helpers == CataloguePass::Helpers::free) {
        Parallel::forEachIndex(count, job);
        return;
    }
    for (qsizetype index = 0; index < count; ++index)
        job(index);
}

} // namespace

CataloguePass::CataloguePass(const QList<AppIdentity>& identities,
                             const QList<AppIdentity>& asOthers, LeftoverSearch search)
    : m_withRelated(search == LeftoverSearch::withRelated) {
    const auto compared = std::make_shared<const ComparedApps>(asOthers, search);
    QList<AppIdentity> folded;
    m_attributions.reserve(size_t(identities.size()));
    for (qsizetype index = 0; index < identities.size(); ++index) {
        m_attributions.emplace_back(identities[index], OtherApps(compared, index), search);
        folded.append(foldedIdentity(identities[index]));
    }
    m_index = std::make_unique<const CandidateIndex>(folded, relatedIdentities(folded, search));
    QList<QString> folders;
    for (const AppIdentity& identity : identities) {
        if (const std::optional<QString> folder = enclosingFolder(identity.bundlePath);
            folder && !folders.contains(*folder))
            folders.append(*folder);
    }
    for (const QString& folder : folders)
        m_bundleFolders.emplace_back(folder);
}

std::optional<CataloguePass::EntryFinds>
CataloguePass::judge(const ScanLocation& location, const FileSystem::DirectoryEntry& entry,
                     Helpers helpers) const {
    std::vector<qsizetype> candidates;
    // The scope reads the candidates only once they are complete, when the attributions run.
    EntryScope scope(&candidates);
    const FilePath url = location.url.appending(entry.name);
    const QString key = Text::foldedForMatching(entry.name);
    m_index->collect(key, candidates);
    if (entry.isRealDirectory()) {
        const bool looksInside =
            location.nested || (m_withRelated && location.allowsNameMatch &&
                                m_index->collectByIdentifierWord(key, candidates));
        if (looksInside && !collectBelow(location, url, entry, helpers, scope, candidates))
            return std::nullopt;
    }
    if (location.launchPlists)
        collectLaunchOwners(url, scope, candidates);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    std::vector<QList<Leftover>> perCandidate(candidates.size());
    forEachShared(qsizetype(candidates.size()), helpers, [&](qsizetype index) {
        perCandidate[size_t(index)] =
            m_attributions[size_t(candidates[size_t(index)])].leftoversOf(location, entry, scope);
    });
    EntryFinds finds;
    for (size_t index = 0; index < candidates.size(); ++index) {
        if (!perCandidate[index].isEmpty())
            finds.emplace_back(candidates[index], std::move(perCandidate[index]));
    }
    return finds;
}

bool CataloguePass::collectBelow(const ScanLocation& location, const FilePath& folder,
                                 const FileSystem::DirectoryEntry& entry, Helpers helpers,
                                 EntryScope& scope, std::vector<qsizetype>& candidates) const {
    const QString folderKey = Text::foldedForMatching(entry.name);
    const bool isSupport = location.category == LeftoverCategory::appSupport;
    const QList<FileSystem::DirectoryEntry> children = scope.remember(folder.path());
    if (helpers == Helpers::busy && children.size() >= crowdedFolder)
        return false;
    EntryScope::ChildCandidates perChild(size_t(children.size()));
    // The folders read below the children, kept in the scope once the children are done.
    std::vector<std::pair<QString, QList<FileSystem::DirectoryEntry>>> hosts(perChild.size());
    forEachShared(children.size(), helpers, [&](qsizetype index) {
        const FileSystem::DirectoryEntry& child = children[index];
        std::vector<qsizetype>& apps = perChild[size_t(index)];
        const QString childKey = Text::foldedForMatching(child.name);
        m_index->collect(childKey, apps);
        m_index->collect(Text::foldedForMatching(entry.name + u' ' + child.name), apps);
        if (m_withRelated && isSupport && child.isRealDirectory()) {
            auto& [below, files] = hosts[size_t(index)];
            below = hostsFolderBelow(folder.appending(child.name), folderKey, childKey);
            files = sortedEntries(below);
            for (const FileSystem::DirectoryEntry& file : files)
                m_index->collect(Text::foldedForMatching(file.name), apps);
        }
        std::sort(apps.begin(), apps.end());
        apps.erase(std::unique(apps.begin(), apps.end()), apps.end());
    });
    for (size_t index = 0; index < perChild.size(); ++index) {
        candidates.insert(candidates.end(), perChild[index].begin(), perChild[index].end());
        if (!hosts[index].first.isEmpty())
            scope.keep(hosts[index].first, std::move(hosts[index].second));
    }
    scope.narrowChildren(folder.path(), std::move(perChild));
    return true;
}

// A program inside a bundle lies inside the folder that holds the bundle, so a list that
// can name none of those folders starts nothing of any application and is not parsed, which
// spares most lists of a crowded machine; what a parsed list starts is handed to every
// candidate rather than read again by each.
void CataloguePass::collectLaunchOwners(const FilePath& url, EntryScope& scope,
                                        std::vector<qsizetype>& candidates) const {
    if (Text::lowercased(url.extension()) != u"plist")
        return;
    const std::optional<QByteArray> bytes = PropertyList::fileContents(url.path());
    const bool mayStartABundle = bytes && LaunchPropertyList::mayNameAnyOf(m_bundleFolders, *bytes);
    QList<QString> programs = mayStartABundle ? LaunchPropertyList::programsOf(*bytes)
                                              : QList<QString>();
    for (const QString& program : programs)
        m_index->collectByProgram(program, candidates);
    scope.rememberLaunchPrograms(std::move(programs));
}
