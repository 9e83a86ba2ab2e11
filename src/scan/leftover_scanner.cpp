#include "scan/leftover_scanner.h"

#include "base/parallel.h"
#include "base/text.h"
#include "platform/file_system.h"
#include "scan/disk_size.h"
#include "scan/launch_property_list.h"
#include "scan/matcher.h"
#include "scan/related_attribution.h"
#include "scan/sorted_entries.h"

#include <QHash>

#include <algorithm>
#include <vector>

LeftoverScanner::LeftoverScanner(const Places& places) : m_places(places) {}

namespace {

using namespace Matcher::Folded;

// Every compared field folded once per scan, rather than once per comparison.
AppIdentity folded(AppIdentity identity) {
    const auto fold = [](QString& text) { text = Text::foldedForMatching(text); };
    if (identity.bundleID)
        fold(*identity.bundleID);
    if (identity.executableName)
        fold(*identity.executableName);
    std::for_each(identity.helperBundleIDs.begin(), identity.helperBundleIDs.end(), fold);
    std::for_each(identity.names.begin(), identity.names.end(), fold);
    return identity;
}

QList<AppIdentity> foldedAll(const QList<AppIdentity>& identities) {
    QList<AppIdentity> result;
    for (const AppIdentity& identity : identities)
        result.append(folded(identity));
    return result;
}

template <typename Rule>
bool anyMatches(const QString& name, const QList<QString>& candidates, Rule rule) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const QString& candidate) { return rule(name, candidate); });
}

// The rules by which an entry of a scan location belongs to an identity, strongest first.
// Whether another application shares the entry is decided by the same rules.
std::optional<MatchKind> entryKind(const QString& name, const ScanLocation& location,
                                   const AppIdentity& identity) {
    if (identity.bundleID && bundleIDMatches(name, *identity.bundleID))
        return MatchKind::bundleID;
    if (location.allowsNameMatch && anyMatches(name, identity.names, nameMatches))
        return MatchKind::name;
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
    if (identity.bundleID && bundleIDMatches(child, *identity.bundleID))
        return MatchKind::bundleID;
    if (anyMatches(child, identity.helperBundleIDs, bundleIDMatches))
        return MatchKind::helper;
    if (location.allowsNameMatch && identity.names.contains(joined))
        return MatchKind::name;
    return std::nullopt;
}

// Decides, for one entry of a scan location at a time, what belongs to the application.
// Holds only read-only state, so entries may be judged on several threads at once.
class Attribution {
public:
    Attribution(const AppIdentity& identity, const QList<AppIdentity>& others,
                LeftoverSearch search)
        : m_self(folded(identity)), m_launchList(identity.bundlePath), m_others(foldedAll(others)) {
        if (search == LeftoverSearch::withRelated)
            m_related.emplace(m_self, m_others);
    }

    // The entry itself, or the matching children of a nested folder that did not match.
    QList<Leftover> leftoversOf(const ScanLocation& location,
                                const FileSystem::DirectoryEntry& entry) const {
        const FilePath url = location.url.appending(entry.name);
        const QString key = Text::foldedForMatching(entry.name);
        if (std::optional<MatchKind> kind = entryKind(key, location, m_self)) {
            if (*kind != MatchKind::bundleID && launchesInsideBundle(location, url))
                kind = MatchKind::launchTarget;
            const auto belongs = [&](const AppIdentity& other) {
                return entryKind(key, location, other).has_value();
            };
            return {{url, location.category, *kind, 0, sharedWith(belongs), location.isSystem,
                     std::nullopt}};
        }
        if (launchesInsideBundle(location, url))
            return {{url,
                     location.category,
                     MatchKind::launchTarget,
                     0,
                     {},
                     location.isSystem,
                     std::nullopt}};
        if (location.nested && entry.isRealDirectory()) {
            QList<Leftover> children = childLeftovers(location, url, entry.name);
            if (!children.isEmpty())
                return children;
        }
        return m_related ? m_related->entryLeftovers(location, url, entry, key) : QList<Leftover>();
    }

private:
    template <typename Belongs> QList<QString> sharedWith(Belongs belongs) const {
        QList<QString> names;
        for (const AppIdentity& other : m_others) {
            if (belongs(other))
                names.append(other.displayName);
        }
        return names;
    }

    bool launchesInsideBundle(const ScanLocation& location, const FilePath& url) const {
        return location.launchPlists && m_launchList.launchesInside(url);
    }

    QList<Leftover> childLeftovers(const ScanLocation& location, const FilePath& folder,
                                   const QString& folderName) const {
        QList<Leftover> found;
        const QString folderKey = Text::foldedForMatching(folderName);
        for (const FileSystem::DirectoryEntry& entry : sortedEntries(folder.path())) {
            const QString& child = entry.name;
            if (child == u".DS_Store")
                continue;
            const QString key = Text::foldedForMatching(child);
            const QString joined = Text::foldedForMatching(folderName + u' ' + child);
            const std::optional<MatchKind> kind = childKind(key, joined, location, m_self);
            if (!kind) {
                if (m_related)
                    found.append(
                        m_related->childLeftovers(location, folder, folderKey, entry, key));
                continue;
            }
            const auto belongs = [&](const AppIdentity& other) {
                return childKind(key, joined, location, other).has_value();
            };
            found.append({folder.appending(child), location.category, *kind, 0, sharedWith(belongs),
                          location.isSystem, std::nullopt});
        }
        return found;
    }

    AppIdentity m_self;
    LaunchPropertyList m_launchList;
    QList<AppIdentity> m_others;
    std::optional<RelatedAttribution> m_related;
};

// The leftovers of one scan, one per path, in order of finding: the first found for a path
// stays, except that a related find gives way to an exact one for the same path, so that the
// deeper search never changes what the exact rules report.
class LeftoversByPath {
public:
    void add(Leftover leftover) {
        const auto known = m_index.constFind(leftover.url.path());
        if (known == m_index.constEnd()) {
            m_index.insert(leftover.url.path(), m_items.size());
            m_items.append(std::move(leftover));
        } else if (isRelated(m_items[*known].match) && !isRelated(leftover.match)) {
            m_items[*known] = std::move(leftover);
        }
    }
    QList<Leftover> takeItems() { return std::move(m_items); }

private:
    QHash<QString, qsizetype> m_index;
    QList<Leftover> m_items;
};

struct LocationEntry {
    const ScanLocation* location;
    const FileSystem::DirectoryEntry* entry;
};

// Listing and judging entries only read the disk, so they run in parallel; the results are
// then taken in table and name order, which keeps the sequential outcome exactly.
void collectLocations(const QList<ScanLocation>& locations, const Attribution& attribution,
                      LeftoversByPath& found) {
    std::vector<QList<FileSystem::DirectoryEntry>> listings(size_t(locations.size()));
    Parallel::forEachIndex(locations.size(), [&](qsizetype index) {
        listings[size_t(index)] = sortedEntries(locations[index].url.path());
    });
    std::vector<LocationEntry> entries;
    for (qsizetype index = 0; index < locations.size(); ++index) {
        for (const FileSystem::DirectoryEntry& entry : listings[size_t(index)]) {
            if (entry.name != u".DS_Store" && entry.name != u".localized")
                entries.push_back({&locations[index], &entry});
        }
    }
    std::vector<QList<Leftover>> perEntry(entries.size());
    Parallel::forEachIndex(qsizetype(entries.size()), [&](qsizetype index) {
        const LocationEntry& item = entries[size_t(index)];
        perEntry[size_t(index)] = attribution.leftoversOf(*item.location, *item.entry);
    });
    for (QList<Leftover>& leftovers : perEntry) {
        for (Leftover& leftover : leftovers)
            found.add(std::move(leftover));
    }
}

void measure(QList<Leftover>& leftovers) {
    QList<FilePath> urls;
    for (const Leftover& leftover : leftovers)
        urls.append(leftover.url);
    const QList<qint64> sizes = DiskSize::ofEach(urls);
    for (qsizetype index = 0; index < leftovers.size(); ++index)
        leftovers[index].size = sizes[index];
}

// Read as the listing saw each entry: links on the way followed, the entry itself not.
void recordIdentities(QList<Leftover>& leftovers) {
    Parallel::forEachIndex(leftovers.size(), [&](qsizetype index) {
        if (const std::optional<ItemStatus> status =
                FileSystem::statusOf(leftovers[index].url.path()))
            leftovers[index].identity = status->identity;
    });
}

} // namespace

QList<Leftover> LeftoverScanner::scan(const AppIdentity& identity, const QList<AppIdentity>& others,
                                      const ScanOptions& options) const {
    LeftoversByPath found;
    const FilePath bundle(identity.bundlePath);
    if (options.includeBundle && FileSystem::itemExists(bundle.path())) {
        const bool isInHome = identity.bundlePath.startsWith(home().path() + u'/');
        found.add({bundle,
                   LeftoverCategory::application,
                   MatchKind::bundleID,
                   0,
                   {},
                   !isInHome,
                   std::nullopt,
                   /*isApplicationBundle=*/true});
    }
    collectLocations(locations(), Attribution(identity, others, options.search), found);
    QList<Leftover> leftovers = found.takeItems();
    recordIdentities(leftovers);
    if (options.computeSizes)
        measure(leftovers);
    return leftovers;
}
