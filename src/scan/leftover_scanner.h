#pragma once

#include "base/file_path.h"
#include "catalogue/app_identity.h"
#include "catalogue/leftover.h"
#include "catalogue/scan_location.h"
#include "places/places.h"

#include <QList>

// How far a scan looks: the exact rules alone, or also the related rules of the deeper
// search, whose finds are shown but never checked by default.
enum class LeftoverSearch { exact, withRelated };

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

    QList<ScanLocation> locations() const { return scanLocations(home(), root()); }

    // Every item carries the identity of the file it named when found, so that the removal
    // can tell it from whatever takes its place later.
    QList<Leftover> scan(const AppIdentity& identity, const QList<AppIdentity>& others,
                         const ScanOptions& options = {}) const;

private:
    Places m_places;
};
