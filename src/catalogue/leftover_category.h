#pragma once

#include "base/layout.h"
#include "catalogue/catalogue_enums.h"

#include <QString>

#include <array>

inline constexpr std::array allCategories{
    LeftoverCategory::application, LeftoverCategory::appSupport, LeftoverCategory::caches,
    LeftoverCategory::preferences, LeftoverCategory::containers, LeftoverCategory::savedState,
    LeftoverCategory::webData,     LeftoverCategory::logs,       LeftoverCategory::launchItems,
    LeftoverCategory::receipts,
};

QString rawValue(LeftoverCategory category);
QString title(LeftoverCategory category);
// The heading in the layout's words: a Linux desktop has no "Application Support", its
// ~/.config holds configuration.
QString title(LeftoverCategory category, Layout layout);
