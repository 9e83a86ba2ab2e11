/*
 * Asks statx for an item's type and sizes, then derives its allocated bytes, checking the returned
 * mask because a file system may not fill every requested field.
 */
#include "scan/file_status.h"

#include "platform/system_calls.h"

#include <fcntl.h>

namespace FileStatus {

std::optional<struct statx> of(int folder, const char* name) {
    struct statx status {};
    // Looking at an automount point must not mount it. Without a type nothing later could be
    // decided, so that counts as failure.
    if (::statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_TYPE | STATX_BLOCKS | STATX_SIZE, &status) != 0 ||
        !(status.stx_mask & STATX_TYPE))
        return std::nullopt;
    return status;
}

std::optional<struct statx> of(const QString& path) {
    const std::optional<QByteArray> bytes = SystemCalls::encodedPath(path);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    return of(AT_FDCWD, bytes->constData());
}

bool isDirectory(const struct statx& status) {
    return S_ISDIR(status.stx_mode);
}

qint64 allocatedSize(const struct statx& status) {
    if (!S_ISREG(status.stx_mode))
        return 0;
    // The unit is 512 bytes whatever the file system's block size: 8 blocks give 4096.
    if (status.stx_mask & STATX_BLOCKS)
        return qint64(status.stx_blocks) * 512;
    if (status.stx_mask & STATX_SIZE)
        return qint64(status.stx_size);
    return 0;
}

} // namespace FileStatus
