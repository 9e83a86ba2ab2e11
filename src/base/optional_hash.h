#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

// Lets records with optional strings take part in qHashMulti; an absent value hashes
// differently from the empty string, as equality demands.
inline size_t qHash(const std::optional<QString>& value, size_t seed = 0) {
    return value ? qHash(*value, seed) : qHash(-1, seed);
}
