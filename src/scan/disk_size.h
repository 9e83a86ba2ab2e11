#pragma once

#include "base/file_url.h"

#include <QList>

// How many bytes items occupy on disk: the allocated size of every regular file at or below
// them. Never follows a symbolic link; whatever cannot be read counts 0.
namespace DiskSize {

qint64 of(const FileUrl& url);
// The size of each item, as `of` gives it, in the same order; the items are measured
// together, so one scan's leftovers share the walking threads.
QList<qint64> ofEach(const QList<FileUrl>& urls);

// The allocated size of a regular file (its logical size where the volume reports no
// allocation); 0 for anything else, including a symbolic link.
qint64 fileAllocatedSize(const FileUrl& url);

} // namespace DiskSize
