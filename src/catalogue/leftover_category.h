#pragma once

#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>

// Where a leftover lives; `application` is reserved for the bundle itself.
enum class LeftoverCategory {
    application,
    appSupport,
    caches,
    preferences,
    containers,
    savedState,
    webData,
    logs,
    launchItems,
    receipts,
};

inline constexpr std::array allCategories{
    LeftoverCategory::application, LeftoverCategory::appSupport, LeftoverCategory::caches,
    LeftoverCategory::preferences, LeftoverCategory::containers, LeftoverCategory::savedState,
    LeftoverCategory::webData,     LeftoverCategory::logs,       LeftoverCategory::launchItems,
    LeftoverCategory::receipts,
};

QString rawValue(LeftoverCategory category);
std::optional<LeftoverCategory> categoryFromRawValue(const QString& raw);
QString title(LeftoverCategory category);

inline size_t qHash(LeftoverCategory category, size_t seed = 0) {
    return qHash(int(category), seed);
}
