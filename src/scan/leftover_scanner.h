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

// Finds everything on disk that belongs to one application. Only reads the disk.
class LeftoverScanner {
public:
    explicit LeftoverScanner(const Places& places);

    const FilePath& home() const { return m_places.home; }
    const FilePath& root() const { return m_places.root; }

    QList<ScanLocation> locations() const { return scanLocations(home(), root()); }

    QList<Leftover> scan(const AppIdentity& identity, const QList<AppIdentity>& others,
                         bool includeBundle, bool computeSizes,
                         LeftoverSearch search = LeftoverSearch::exact) const;

    static bool launchesInsideBundle(const FilePath& url, const AppIdentity& identity);

private:
    Places m_places;
};
