#pragma once

#include "catalogue/catalogue_enums.h"

#include <QString>

#include <array>
#include <optional>

inline constexpr std::array allCategories{
    LeftoverCategory::application, LeftoverCategory::appSupport, LeftoverCategory::caches,
    LeftoverCategory::preferences, LeftoverCategory::containers, LeftoverCategory::savedState,
    LeftoverCategory::webData,     LeftoverCategory::logs,       LeftoverCategory::launchItems,
    LeftoverCategory::receipts,
};

QString rawValue(LeftoverCategory category);
std::optional<LeftoverCategory> categoryFromRawValue(const QString& raw);
QString title(LeftoverCategory category);
