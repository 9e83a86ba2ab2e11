#include "scan/catalogue_pass.h"

#include "base/text.h"
#include "platform/property_list_file.h"
#include "scan/launch_property_list.h"
#include "scan/related_rules.h"

#include <algorithm>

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
}

CataloguePass::EntryFinds CataloguePass::judge(const ScanLocation& location,
                                               const FileSystem::DirectoryEntry& entry) const {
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
        if (looksInside)
            collectBelow(location, url, entry, scope, candidates);
    }
    if (location.launchPlists)
        collectLaunchOwners(url, candidates);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    EntryFinds finds;
    for (const qsizetype app : candidates) {
        QList<Leftover> found = m_attributions[size_t(app)].leftoversOf(location, entry, scope);
        if (!found.isEmpty())
            finds.emplace_back(app, std::move(found));
    }
    return finds;
}

void CataloguePass::collectBelow(const ScanLocation& location, const FilePath& folder,
                                 const FileSystem::DirectoryEntry& entry, EntryScope& scope,
                                 std::vector<qsizetype>& candidates) const {
    const QString folderKey = Text::foldedForMatching(entry.name);
    const bool isSupport = location.category == LeftoverCategory::appSupport;
    const QList<FileSystem::DirectoryEntry> children = scope.remember(folder.path());
    EntryScope::ChildCandidates perChild(size_t(children.size()));
    for (qsizetype index = 0; index < children.size(); ++index) {
        const FileSystem::DirectoryEntry& child = children[index];
        std::vector<qsizetype>& apps = perChild[size_t(index)];
        const QString childKey = Text::foldedForMatching(child.name);
        m_index->collect(childKey, apps);
        m_index->collect(Text::foldedForMatching(entry.name + u' ' + child.name), apps);
        if (m_withRelated && isSupport && child.isRealDirectory()) {
            const QString below =
                hostsFolderBelow(folder.appending(child.name), folderKey, childKey);
            for (const FileSystem::DirectoryEntry& file : scope.remember(below))
                m_index->collect(Text::foldedForMatching(file.name), apps);
        }
        std::sort(apps.begin(), apps.end());
        apps.erase(std::unique(apps.begin(), apps.end()), apps.end());
        candidates.insert(candidates.end(), apps.begin(), apps.end());
    }
    scope.narrowChildren(folder.path(), std::move(perChild));
}

void CataloguePass::collectLaunchOwners(const FilePath& url,
                                        std::vector<qsizetype>& candidates) const {
    if (Text::lowercased(url.extension()) != u"plist")
        return;
    const std::optional<QByteArray> bytes = PropertyList::fileContents(url.path());
    if (!bytes)
        return;
    for (const QString& program : LaunchPropertyList::programsOf(*bytes))
        m_index->collectByProgram(program, candidates);
}
