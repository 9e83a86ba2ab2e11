#pragma once

#include <QString>

// Independent measures for the size tests, taken with the C library's own tree walk.

// The allocated size of every regular file at or below `path`, links not followed.
qint64 allocatedBytesBelow(const QString& path);
// The allocated size of the item itself (st_blocks * 512), links not followed.
qint64 allocatedBytesOf(const QString& path);
