#pragma once

#include <QHashFunctions>

// Whether removed items go to the Trash or are deleted at once.
enum class RemovalMode { trash, permanent };

inline size_t qHash(RemovalMode mode, size_t seed = 0) {
    return qHash(int(mode), seed);
}
