#pragma once

#include <QByteArrayView>

// Limits that keep the property-list parser away from input it cannot survive: it recurses
// once per nesting level (deep input overflows its stack) and expands every shared object of
// a binary list again at each reference (a small file can describe an enormous tree).
namespace PropertyListBounds {

inline constexpr qsizetype maximumBytes = 4 * 1024 * 1024;
inline constexpr int maximumDepth = 128;
inline constexpr qint64 maximumNodes = 1'000'000;

// Whether `bytes` (XML or binary) stays within the limits. Input whose structure cannot
// be followed is refused too: the parser would reject it anyway.
bool isWithinLimits(QByteArrayView bytes);

} // namespace PropertyListBounds
