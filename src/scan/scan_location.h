#pragma once

#include "base/file_url.h"
#include "catalogue/leftover_category.h"

// One folder whose direct entries the leftover search examines, and the rules that apply
// to the names found there.
struct ScanLocation {
    FileUrl url;
    LeftoverCategory category = LeftoverCategory::appSupport;
    bool allowsNameMatch = false;
    bool crashReports = false;
    bool launchPlists = false;
    bool nested = false;
    bool isSystem = false;

    friend bool operator==(const ScanLocation&, const ScanLocation&) = default;
};
