#pragma once

#include "base/file_path.h"
#include "catalogue/app_identity.h"
#include "catalogue/leftover.h"
#include "catalogue/scan_location.h"
#include "places/places.h"
#include "scan/leftover_search.h"

#include <QList>

#include <optional>

struct ScanOptions {
    // The application's bundle is itself an item of the result.
    bool includeBundle = true;
    bool computeSizes = true;
    LeftoverSearch search = LeftoverSearch::exact;
};

// Finds everything on disk that belongs to one application. Only reads the disk.
class LeftoverScanner {
public:
    explicit LeftoverScanner(const Places& places);

    const FilePath& home() const { return m_places.home; }
    const FilePath& root() const { return m_places.root; }

    QList<ScanLocation> locations() const {
        return scanLocations(m_places.layout, home(), root(), m_places.xdg);
    }

    // Every item carries the identity of the file it named when found, so that the removal
    // can tell it from whatever takes its place later.
    QList<Leftover> scan(const AppIdentity& identity, const QList<AppIdentity>& others,
                         const ScanOptions& options = {}) const;

    // What `scan` gives for each of `identities` (with their helpers), in one pass over the
    // locations; `asOthers[i]` is the i-th application as the others' scans compare with it,
    // so that each result equals `scan(identities[i], asOthers without i, ...)`.
    QList<QList<Leftover>> scanAll(const QList<AppIdentity>& identities,
                                   const QList<AppIdentity>& asOthers,
                                   const ScanOptions& options = {}) const;

    // The application's bundle as an item of its removal, when it exists.
    std::optional<Leftover> bundleLeftover(const AppIdentity& identity) const;

private:
    Places m_places;
};
