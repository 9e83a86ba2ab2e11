#pragma once

#include "base/file_path.h"
#include "catalogue/app_identity.h"
#include "catalogue/leftover.h"
#include "catalogue/scan_location.h"

#include <QList>

// How far a scan looks: the exact rules alone, or also the related rules of the deeper
// search, whose finds are shown but never checked by default.
enum class LeftoverSearch { exact, withRelated };

// Finds everything on disk that belongs to one application. Only reads the disk.
class LeftoverScanner {
public:
    LeftoverScanner(const FilePath& home, const FilePath& root);

    const FilePath& home() const { return m_home; }
    const FilePath& root() const { return m_root; }

    QList<ScanLocation> locations() const { return scanLocations(m_home, m_root); }

    QList<Leftover> scan(const AppIdentity& identity, const QList<AppIdentity>& others,
                         bool includeBundle, bool computeSizes,
                         LeftoverSearch search = LeftoverSearch::exact) const;

    static bool launchesInsideBundle(const FilePath& url, const AppIdentity& identity);

private:
    FilePath m_home;
    FilePath m_root;
};
