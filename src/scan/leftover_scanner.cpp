#include "scan/leftover_scanner.h"

#include "base/parallel.h"
#include "base/text.h"
#include "catalogue/appimage_source.h"
#include "platform/file_system.h"
#include "platform/package_database.h"
#include "scan/app_attribution.h"
#include "scan/catalogue_pass.h"
#include "scan/leftover_probe.h"
#include "scan/leftovers_by_path.h"
#include "scan/sorted_entries.h"
#include "scan/xdg_attribution.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <memory>
#include <optional>
#include <vector>

LeftoverScanner::LeftoverScanner(const Places& places) : m_places(places) {}

namespace {

struct LocationEntry {
    const ScanLocation* location;
    const FileSystem::DirectoryEntry* entry;
};

// How the entries of each location are taken: a search that only collects the few entries
// it finds orders those afterwards, which costs far less than ordering whole listings.
enum class EntryOrder { byName, asListed };

// Listing the locations only reads the disk, so it runs in parallel; entries are taken in
// table order and, by name or as listed, within each location.
std::vector<LocationEntry> listedEntries(const QList<ScanLocation>& locations,
                                         std::vector<QList<FileSystem::DirectoryEntry>>& listings,
                                         EntryOrder order = EntryOrder::byName) {
    listings.assign(size_t(locations.size()), {});
    Parallel::forEachIndex(locations.size(), [&](qsizetype index) {
        const QString& folder = locations[index].url.path();
        listings[size_t(index)] =
            order == EntryOrder::byName
                ? sortedEntries(folder)
                : FileSystem::entries(folder).value_or(QList<FileSystem::DirectoryEntry>());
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

// Judging entries only reads the disk too; the results are taken in table and name order of
// the entries, as a walk one entry after another would give them. `judge(location, entry)`
// gives the leftovers of one entry; each is handed to `probe` as soon as it is judged, unless
// `readsLater` says it may yet be dropped.
template <typename Judge, typename ReadsLater>
void collectLocations(const QList<ScanLocation>& locations, const Judge& judge,
                      LeftoverProbe& probe, const ReadsLater& readsLater, LeftoversByPath& found) {
    std::vector<QList<FileSystem::DirectoryEntry>> listings;
    const std::vector<LocationEntry> entries =
        listedEntries(locations, listings, EntryOrder::asListed);
    std::vector<QList<Leftover>> perEntry(entries.size());
    Parallel::forEachIndex(qsizetype(entries.size()), [&](qsizetype index) {
        const LocationEntry& item = entries[size_t(index)];
        perEntry[size_t(index)] = judge(*item.location, *item.entry);
        for (const Leftover& leftover : perEntry[size_t(index)]) {
            if (!readsLater(leftover))
                probe.found(leftover.url);
        }
    });
    std::vector<size_t> withFinds;
    for (size_t index = 0; index < entries.size(); ++index) {
        if (!perEntry[index].isEmpty())
            withFinds.push_back(index);
    }
    // Names are unique within a location, so the order is total.
    std::sort(withFinds.begin(), withFinds.end(), [&](size_t a, size_t b) {
        const LocationEntry& left = entries[a];
        const LocationEntry& right = entries[b];
        if (left.location != right.location)
            return left.location < right.location;
        return Text::codePointLess(left.entry->name, right.entry->name);
    });
    for (const size_t index : withFinds) {
        for (Leftover& leftover : perEntry[index])
            found.add(std::move(leftover));
    }
}

// Files a package installed are the package manager's to remove, whatever they are named.
QList<Leftover> withoutPackagedFiles(QList<Leftover> leftovers, const FilePath& root) {
    const auto systemPath = [&](const Leftover& leftover) {
        return root.path() == u"/" ? leftover.url.path()
                                   : leftover.url.path().mid(root.path().size());
    };
    QList<QString> systemPaths;
    for (const Leftover& leftover : leftovers) {
        if (leftover.isSystemLocation)
            systemPaths.append(systemPath(leftover));
    }
    if (systemPaths.isEmpty())
        return leftovers;
    const QHash<QString, QString> owners = PackageDatabase(root).owners(systemPaths);
    leftovers.removeIf([&](const Leftover& leftover) {
        return leftover.isSystemLocation && owners.contains(systemPath(leftover));
    });
    return leftovers;
}

Leftover entryItem(const LocationEntry& item) {
    Leftover leftover;
    leftover.url = item.location->url.appending(item.entry->name);
    leftover.category = item.location->category;
    leftover.isSystemLocation = item.location->isSystem;
    return leftover;
}

// Every entry the search examines, as an item of its location; the Home's own row holds only
// its dot-entries.
QList<Leftover> everyEntry(const QList<ScanLocation>& locations) {
    std::vector<QList<FileSystem::DirectoryEntry>> listings;
    QList<Leftover> items;
    for (const LocationEntry& item : listedEntries(locations, listings)) {
        if (item.location->entries != EntryRule::dotEntries || item.entry->name.startsWith(u'.'))
            items.append(entryItem(item));
    }
    return items;
}

// An entry is claimed when an application's item is the entry or lies inside it, found from
// its own location or from another one inside it.
QList<Leftover> withoutClaimed(QList<Leftover> entries, const QList<QList<Leftover>>& perApp) {
    QSet<QString> claimed;
    QList<QString> sorted;
    for (const QList<Leftover>& items : perApp) {
        for (const Leftover& item : items) {
            claimed.insert(item.id());
            sorted.append(item.id());
        }
    }
    std::sort(sorted.begin(), sorted.end());
    entries.removeIf([&](const Leftover& entry) {
        if (claimed.contains(entry.id()))
            return true;
        const QString folder = entry.id() + u'/';
        const auto below = std::lower_bound(sorted.cbegin(), sorted.cend(), folder);
        return below != sorted.cend() && below->startsWith(folder);
    });
    return entries;
}

} // namespace

std::optional<Leftover> LeftoverScanner::bundleLeftover(const AppIdentity& identity) const {
    const FilePath bundle(identity.bundlePath);
    // Of a desktop's applications only an AppImage is a file the removal takes itself; what a
    // package, Flatpak or snap installed is theirs to remove.
    if (m_places.layout == Layout::linux && !AppImageSource::isAppImage(bundle.lastComponent()))
        return std::nullopt;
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
    LeftoverProbe probe(options.computeSizes);
    if (options.includeBundle) {
        if (std::optional<Leftover> bundle = bundleLeftover(identity))
            found.add(std::move(*bundle));
    }
    const QList<ScanLocation> table = locations();
    if (m_places.layout == Layout::linux) {
        QList<AppIdentity> folded;
        for (const AppIdentity& other : others)
            folded.append(foldedIdentity(other));
        const XdgAttribution attribution(foldedIdentity(identity), folded,
                                         SharedEntries::of(m_places.xdg), table);
        // A system item that a package installed is dropped once the package database has
        // been asked, and is not worth walking before.
        collectLocations(
            table,
            [&](const ScanLocation& location, const FileSystem::DirectoryEntry& entry) {
                return attribution.leftoversOf(location, entry);
            },
            probe, [](const Leftover& leftover) { return leftover.isSystemLocation; }, found);
    } else {
        const AppAttribution attribution(
            identity, OtherApps(std::make_shared<const ComparedApps>(others, options.search)),
            options.search);
        const EntryScope fromDisk;
        collectLocations(
            table,
            [&](const ScanLocation& location, const FileSystem::DirectoryEntry& entry) {
                return attribution.leftoversOf(location, entry, fromDisk);
            },
            probe, [](const Leftover&) { return false; }, found);
    }
    QList<Leftover> leftovers = found.takeItems();
    if (m_places.layout == Layout::linux)
        leftovers = withoutPackagedFiles(std::move(leftovers), m_places.root);
    probe.apply({&leftovers});
    return leftovers;
}

QList<QList<Leftover>> LeftoverScanner::scanAll(const QList<AppIdentity>& identities,
                                                const QList<AppIdentity>& asOthers,
                                                const ScanOptions& options) const {
    return pass(identities, asOthers, options, false).perApp;
}

CatalogueFinds LeftoverScanner::scanAllWithUnclaimed(const QList<AppIdentity>& identities,
                                                     const QList<AppIdentity>& asOthers,
                                                     const ScanOptions& options) const {
    CatalogueFinds finds = pass(identities, asOthers, options, true);
    finds.unclaimed = withoutClaimed(std::move(finds.unclaimed), finds.perApp);
    if (m_places.layout == Layout::linux)
        finds.unclaimed = withoutPackagedFiles(std::move(finds.unclaimed), m_places.root);
    // Their identities only: whoever shows them measures the few that are kept. A crowded disk
    // leaves a hundred thousand, each listed once, so each is read on its own, without the
    // probe's shared record of what was read, on which the threads would wait for each other.
    Leftover* const unclaimed = finds.unclaimed.data();
    Parallel::forEachIndex(finds.unclaimed.size(), [&](qsizetype index) {
        const std::optional<ItemStatus> status = FileSystem::statusOf(unclaimed[index].url.path());
        unclaimed[index].identity = status ? std::optional(status->identity) : std::nullopt;
    });
    return finds;
}

CatalogueFinds LeftoverScanner::pass(const QList<AppIdentity>& identities,
                                     const QList<AppIdentity>& asOthers, const ScanOptions& options,
                                     bool withUnclaimed) const {
    // The one pass knows the bundles' rules only; a desktop's applications are scanned one by
    // one, which gives the same result.
    if (m_places.layout == Layout::linux) {
        CatalogueFinds finds;
        for (qsizetype app = 0; app < identities.size(); ++app) {
            QList<AppIdentity> others = asOthers;
            others.removeAt(app);
            finds.perApp.append(scan(identities[app], others, options));
        }
        if (withUnclaimed)
            finds.unclaimed = everyEntry(locations());
        return finds;
    }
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
    std::vector<std::optional<CataloguePass::EntryFinds>> perEntry(entries.size());
    LeftoverProbe probe(options.computeSizes);
    const auto probeFinds = [&](const std::optional<CataloguePass::EntryFinds>& finds) {
        if (!finds)
            return;
        for (const auto& [app, leftovers] : *finds) {
            for (const Leftover& leftover : leftovers)
                probe.found(leftover.url);
        }
    };
    Parallel::forEachIndex(qsizetype(entries.size()), [&](qsizetype index) {
        const LocationEntry& item = entries[size_t(index)];
        perEntry[size_t(index)] =
            pass.judge(*item.location, *item.entry, CataloguePass::Helpers::busy);
        probeFinds(perEntry[size_t(index)]);
    });
    // The crowded folders left over are judged one at a time, each by all the helpers.
    for (size_t index = 0; index < entries.size(); ++index) {
        if (!perEntry[index]) {
            perEntry[index] = pass.judge(*entries[index].location, *entries[index].entry,
                                         CataloguePass::Helpers::free);
            probeFinds(perEntry[index]);
        }
    }
    CatalogueFinds finds;
    for (size_t index = 0; index < perEntry.size(); ++index) {
        if (withUnclaimed && perEntry[index]->empty())
            finds.unclaimed.append(entryItem(entries[index]));
        for (auto& [app, leftovers] : *perEntry[index]) {
            for (Leftover& leftover : leftovers)
                found[size_t(app)].add(std::move(leftover));
        }
    }
    finds.perApp.reserve(identities.size());
    for (LeftoversByPath& items : found)
        finds.perApp.append(items.takeItems());
    QList<QList<Leftover>*> lists;
    for (QList<Leftover>& leftovers : finds.perApp)
        lists.append(&leftovers);
    probe.apply(lists);
    return finds;
}
