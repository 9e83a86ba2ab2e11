#include "scan/leftover_scanner.h"

#include "base/parallel.h"
#include "platform/file_system.h"
#include "scan/app_attribution.h"
#include "scan/catalogue_pass.h"
#include "scan/disk_size.h"
#include "scan/leftovers_by_path.h"
#include "scan/sorted_entries.h"

#include <QHash>

#include <memory>
#include <optional>
#include <vector>

LeftoverScanner::LeftoverScanner(const Places& places) : m_places(places) {}

namespace {

struct LocationEntry {
    const ScanLocation* location;
    const FileSystem::DirectoryEntry* entry;
};

// Listing the locations only reads the disk, so it runs in parallel; entries are taken in
// table and name order, which keeps the sequential outcome exactly.
std::vector<LocationEntry> listedEntries(const QList<ScanLocation>& locations,
                                         std::vector<QList<FileSystem::DirectoryEntry>>& listings) {
    listings.assign(size_t(locations.size()), {});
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
    return entries;
}

// Judging entries only reads the disk too; the results are taken in the order of the entries.
void collectLocations(const QList<ScanLocation>& locations, const AppAttribution& attribution,
                      LeftoversByPath& found) {
    const EntryScope fromDisk;
    std::vector<QList<FileSystem::DirectoryEntry>> listings;
    const std::vector<LocationEntry> entries = listedEntries(locations, listings);
    std::vector<QList<Leftover>> perEntry(entries.size());
    Parallel::forEachIndex(qsizetype(entries.size()), [&](qsizetype index) {
        const LocationEntry& item = entries[size_t(index)];
        perEntry[size_t(index)] = attribution.leftoversOf(*item.location, *item.entry, fromDisk);
    });
    for (QList<Leftover>& leftovers : perEntry) {
        for (Leftover& leftover : leftovers)
            found.add(std::move(leftover));
    }
}

// Read as the listing saw each entry: links on the way followed, the entry itself not.
void recordIdentities(QList<Leftover>& leftovers) {
    Parallel::forEachIndex(leftovers.size(), [&](qsizetype index) {
        if (const std::optional<ItemStatus> status =
                FileSystem::statusOf(leftovers[index].url.path()))
            leftovers[index].identity = status->identity;
    });
}

// An item several applications share is measured once.
void measureAll(QList<QList<Leftover>>& perApp) {
    QHash<QString, qsizetype> indexOfPath;
    QList<FilePath> urls;
    for (const QList<Leftover>& leftovers : perApp) {
        for (const Leftover& leftover : leftovers) {
            if (!indexOfPath.contains(leftover.id())) {
                indexOfPath.insert(leftover.id(), urls.size());
                urls.append(leftover.url);
            }
        }
    }
    const QList<qint64> sizes = DiskSize::ofEach(urls);
    for (QList<Leftover>& leftovers : perApp) {
        for (Leftover& leftover : leftovers)
            leftover.size = sizes[indexOfPath.value(leftover.id())];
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

} // namespace

std::optional<Leftover> LeftoverScanner::bundleLeftover(const AppIdentity& identity) const {
    const FilePath bundle(identity.bundlePath);
    if (!FileSystem::itemExists(bundle.path()))
        return std::nullopt;
    const bool isInHome = identity.bundlePath.startsWith(home().path() + u'/');
    return Leftover{bundle,
                    LeftoverCategory::application,
                    MatchKind::bundleID,
                    0,
                    {},
                    !isInHome,
                    std::nullopt,
                    /*isApplicationBundle=*/true};
}

QList<Leftover> LeftoverScanner::scan(const AppIdentity& identity, const QList<AppIdentity>& others,
                                      const ScanOptions& options) const {
    LeftoversByPath found;
    if (options.includeBundle) {
        if (std::optional<Leftover> bundle = bundleLeftover(identity))
            found.add(std::move(*bundle));
    }
    const AppAttribution attribution(
        identity, OtherApps(std::make_shared<const ComparedApps>(others, options.search)),
        options.search);
    collectLocations(locations(), attribution, found);
    QList<Leftover> leftovers = found.takeItems();
    recordIdentities(leftovers);
    if (options.computeSizes)
        measure(leftovers);
    return leftovers;
}

QList<QList<Leftover>> LeftoverScanner::scanAll(const QList<AppIdentity>& identities,
                                                const QList<AppIdentity>& asOthers,
                                                const ScanOptions& options) const {
    std::vector<LeftoversByPath> found(size_t(identities.size()));
    if (options.includeBundle) {
        for (qsizetype app = 0; app < identities.size(); ++app) {
            if (std::optional<Leftover> bundle = bundleLeftover(identities[app]))
                found[size_t(app)].add(std::move(*bundle));
        }
    }
    const CataloguePass pass(identities, asOthers, options.search);
    const QList<ScanLocation> scanned = locations();
    std::vector<QList<FileSystem::DirectoryEntry>> listings;
    const std::vector<LocationEntry> entries = listedEntries(scanned, listings);
    std::vector<CataloguePass::EntryFinds> perEntry(entries.size());
    Parallel::forEachIndex(qsizetype(entries.size()), [&](qsizetype index) {
        const LocationEntry& item = entries[size_t(index)];
        perEntry[size_t(index)] = pass.judge(*item.location, *item.entry);
    });
    for (CataloguePass::EntryFinds& finds : perEntry) {
        for (auto& [app, leftovers] : finds) {
            for (Leftover& leftover : leftovers)
                found[size_t(app)].add(std::move(leftover));
        }
    }
    QList<QList<Leftover>> perApp;
    perApp.reserve(identities.size());
    for (LeftoversByPath& items : found) {
        perApp.append(items.takeItems());
        recordIdentities(perApp.back());
    }
    if (options.computeSizes)
        measureAll(perApp);
    return perApp;
}
