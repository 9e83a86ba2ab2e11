#pragma once

#include "base/file_url.h"
#include "catalogue/app_identity.h"
#include "catalogue/leftover.h"
#include "scan/leftover_search.h"
#include "scan/scan_location.h"

#include <QList>

#include <optional>

// Finds everything on disk that belongs to one application. Only reads the disk.
class LeftoverScanner {
public:
    LeftoverScanner(const FileUrl& home, const FileUrl& root);

    const FileUrl& home() const { return m_home; }
    const FileUrl& root() const { return m_root; }

    QList<ScanLocation> locations() const { return scanLocations(m_home, m_root); }

    QList<Leftover> scan(const AppIdentity& identity, const QList<AppIdentity>& others,
                         bool includeBundle, bool computeSizes,
                         LeftoverSearch search = LeftoverSearch::exact) const;

    // What `scan` gives for each of `identities` (with their helpers), in one pass over the
    // locations; `asOthers[i]` is the i-th application as the others' scans compare with it,
    // so that each result equals `scan(identities[i], asOthers without i, ...)`.
    QList<QList<Leftover>> scanAll(const QList<AppIdentity>& identities,
                                   const QList<AppIdentity>& asOthers, bool includeBundle,
                                   bool computeSizes,
                                   LeftoverSearch search = LeftoverSearch::exact) const;

    // The application's bundle as an item of its removal, when it exists.
    std::optional<Leftover> bundleLeftover(const AppIdentity& identity) const;

    static bool launchesInsideBundle(const FileUrl& url, const AppIdentity& identity);

private:
    FileUrl m_home;
    FileUrl m_root;
};
