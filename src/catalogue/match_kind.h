#pragma once

#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>

// Why an item was attributed to an application.
enum class MatchKind { bundleID, launchTarget, name, helper };

inline constexpr std::array allMatchKinds{MatchKind::bundleID, MatchKind::launchTarget,
                                          MatchKind::name, MatchKind::helper};

QString rawValue(MatchKind kind);
std::optional<MatchKind> matchKindFromRawValue(const QString& raw);
QString explanation(MatchKind kind);
// Helper matches are shown but left for the user to judge.
inline bool isConfident(MatchKind kind) {
    return kind != MatchKind::helper;
}

inline size_t qHash(MatchKind kind, size_t seed = 0) {
    return qHash(int(kind), seed);
}
