#pragma once

#include <QByteArrayView>

// Limits that keep the property-list parser away from input it cannot survive: it recurses
// once per nesting level (deep input overflows its stack), expands every shared object of a
// binary list again at each reference (a small file can describe an enormous tree or
// gigabytes of copied data), and aborts on a dictionary key that holds U+0000.
namespace PropertyListBounds {

inline constexpr qsizetype maximumBytes = 4 * 1024 * 1024;
inline constexpr int maximumDepth = 128;
inline constexpr qint64 maximumNodes = 1'000'000;
inline constexpr qint64 maximumExpandedBytes = 64 * 1024 * 1024;

// Whether a binary property list stays within the limits once every reference is expanded.
// Input whose structure cannot be followed is refused too: the parser would reject it anyway.
bool isBinaryWithinLimits(QByteArrayView bytes);

} // namespace PropertyListBounds
