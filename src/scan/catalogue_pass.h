#pragma once

#include "catalogue/app_identity.h"
#include "catalogue/leftover.h"
#include "catalogue/scan_location.h"
#include "platform/file_system.h"
#include "scan/app_attribution.h"
#include "scan/candidate_index.h"
#include "scan/entry_scope.h"
#include "scan/launch_property_list.h"
#include "scan/leftover_search.h"

#include <QList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One walk over the scan locations that attributes every entry to every application it
// belongs to, with exactly what each application's own scan finds: each entry is judged by
// the same attribution as there, only for the applications the candidate index names, and
// below it every folder is listed once for all of them.
class CataloguePass {
public:
    // `identities[i]` is an application as its own scan sees it (with its helpers),
    // `asOthers[i]` the same application as other applications' scans compare with it.
    CataloguePass(const QList<AppIdentity>& identities, const QList<AppIdentity>& asOthers,
                  LeftoverSearch search);

    // What one entry of a location holds for each application, in index order.
    using EntryFinds = std::vector<std::pair<qsizetype, QList<Leftover>>>;
    // Whether the helper threads are free to share the work of one entry.
    enum class Helpers { busy, free };
    // Nothing while the helpers are busy if the entry is a folder of so many entries (a
    // crash reporter's, with a report of every product) that one thread would hold up the
    // pass: such an entry is judged again once they are free.
    std::optional<EntryFinds> judge(const ScanLocation& location,
                                    const FileSystem::DirectoryEntry& entry,
                                    Helpers helpers) const;

private:
    // False when the folder is too crowded to be judged while the helpers are busy.
    bool collectBelow(const ScanLocation& location, const FilePath& folder,
                      const FileSystem::DirectoryEntry& entry, Helpers helpers, EntryScope& scope,
                      std::vector<qsizetype>& candidates) const;
    void collectLaunchOwners(const FilePath& url, EntryScope& scope,
                             std::vector<qsizetype>& candidates) const;

    bool m_withRelated;
    std::vector<AppAttribution> m_attributions;
    std::unique_ptr<const CandidateIndex> m_index;
    // The folders that hold the applications' bundles, each as a launch list's target.
    std::vector<LaunchPropertyList> m_bundleFolders;
};
