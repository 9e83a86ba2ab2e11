#pragma once

#include "base/file_path.h"

#include <QList>

// How many bytes items occupy on disk: the allocated size of every regular file at or below
// them. Never follows a symbolic link; whatever cannot be read counts 0.
namespace DiskSize {

qint64 of(const FilePath& url);
// The size of each item, as `of` gives it, in the same order; the items are measured
// together, so one scan's leftovers share the walking threads.
QList<qint64> ofEach(const QList<FilePath>& urls);

// What the item alone adds to a total, as the size walk counts a file; a folder, a link and
// anything else but a regular file add 0.
qint64 fileAllocatedSize(const FilePath& url);

} // namespace DiskSize
