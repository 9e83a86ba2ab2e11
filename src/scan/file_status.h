#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/stat.h>

// Reading one item's attributes, never through a final symbolic link.
namespace FileStatus {

// `name` relative to the open folder `folder` (AT_FDCWD for a path).
std::optional<struct statx> of(int folder, const char* name);
std::optional<struct statx> of(const QString& path);

bool isDirectory(const struct statx& status);
// st_blocks * 512 for a regular file, its logical size where no block count is reported,
// 0 for every other kind of item.
qint64 allocatedSize(const struct statx& status);

} // namespace FileStatus
