#pragma once

#include "catalogue/catalogue_enums.h"

#include <QString>

#include <array>
#include <optional>

inline constexpr std::array allMatchKinds{MatchKind::bundleID, MatchKind::launchTarget,
                                          MatchKind::name, MatchKind::helper};

QString rawValue(MatchKind kind);
std::optional<MatchKind> matchKindFromRawValue(const QString& raw);
QString explanation(MatchKind kind);
// Helper matches are shown but left for the user to judge.
inline bool isConfident(MatchKind kind) {
    return kind != MatchKind::helper;
}
