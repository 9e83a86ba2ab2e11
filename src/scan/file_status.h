#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/stat.h>

// Reading one item's attributes, never through a final symbolic link.
namespace FileStatus {

// The bytes that name `path` to the system, or nothing for text that names no file exactly:
// a NUL would end the path early, and a lone surrogate has no encoding of its own.
std::optional<QByteArray> encodedPath(const QString& path);

// `name` relative to the open folder `folder` (AT_FDCWD for a path).
std::optional<struct statx> of(int folder, const char* name);
std::optional<struct statx> of(const QString& path);

bool isDirectory(const struct statx& status);
// st_blocks * 512 for a regular file, its logical size where no block count is reported,
// 0 for every other kind of item.
qint64 allocatedSize(const struct statx& status);

} // namespace FileStatus
