#pragma once

#include "base/file_path.h"
#include "catalogue/leftover_category.h"

#include <QList>

// One folder whose direct entries the leftover search examines, and the rules that apply
// to the names found there.
struct ScanLocation {
    FilePath url;
    LeftoverCategory category = LeftoverCategory::appSupport;
    bool allowsNameMatch = false;
    bool crashReports = false;
    bool launchPlists = false;
    bool nested = false;
    bool isSystem = false;

    friend bool operator==(const ScanLocation&, const ScanLocation&) = default;
};

// The 24 folders the leftover search examines, per-user rows first; built afresh on every call
// from the Home folder and root, which must be standardised already (as the places the
// program works in always are).
QList<ScanLocation> scanLocations(const FilePath& home, const FilePath& root);
