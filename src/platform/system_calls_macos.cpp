/*
 * Answers the same status questions on macOS through the stat family, and uses F_GETPATH and
 * renameatx_np for descriptor paths and exclusive renames. One conversion fills ItemStatus for
 * lookups by name and by descriptor alike, so both give comparable identities.
 */
#include "platform/interrupted.h"
#include "platform/system_calls.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/param.h>
#include <sys/stat.h>

namespace SystemCalls {

namespace {

ItemStatus itemStatus(const struct stat& status) {
    ItemStatus item;
    item.mode = status.st_mode;
    item.owner = status.st_uid;
    // The birth time is taken in whole seconds and scaled to nanoseconds: 2 becomes 2000000000.
    item.identity = {quint64(status.st_dev), quint64(status.st_ino), 0,
                     quint64(status.st_birthtime) * 1000000000u};
    // The device number stands in for a mount id.
    item.identity.mount = item.identity.device;
    item.logicalBytes = qint64(status.st_size);
    // st_blocks counts units of 512 bytes, so a sparse file can come out far below its logical
    // size.
    item.allocatedBytes = qint64(status.st_blocks) * 512;
    return item;
}

SystemResult<ItemStatus> statusWith(int folder, const char* name, int flags) {
    struct stat status {};
    if (retryingInterrupted([&] { return ::fstatat(folder, name, &status, flags); }) != 0)
        return SystemResult<ItemStatus>::failure(errno);
    return itemStatus(status);
}

} // namespace

SystemResult<ItemStatus> statusAt(int folder, const char* name) {
    return statusWith(folder, name, AT_SYMLINK_NOFOLLOW);
}

SystemResult<AllocatedSpace> allocationAt(int folder, const char* name) {
    struct stat status {};
    if (retryingInterrupted([&] { return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW); }) !=
        0)
        return SystemResult<AllocatedSpace>::failure(errno);
    // Filled by position, so the values must keep the order in which AllocatedSpace declares its
    // fields.
    return AllocatedSpace{itemKindOfMode(status.st_mode), quint64(status.st_dev),
                          quint64(status.st_ino), quint64(status.st_nlink),
                          qint64(status.st_blocks) * 512};
}

SystemResult<ItemStatus> statusFollowingLinks(int folder, const char* name) {
    return statusWith(folder, name, 0);
}

SystemResult<ItemStatus> statusOf(int descriptor) {
    struct stat status {};
    if (retryingInterrupted([&] { return ::fstat(descriptor, &status); }) != 0)
        return SystemResult<ItemStatus>::failure(errno);
    return itemStatus(status);
}

SystemResult<QByteArray> pathOfDescriptor(int descriptor) {
    // F_GETPATH takes no buffer length and may write up to MAXPATHLEN bytes, so the array must not
    // be smaller.
    char path[MAXPATHLEN] = {};
    if (::fcntl(descriptor, F_GETPATH, path) != 0)
        return SystemResult<QByteArray>::failure(errno);
    return QByteArray(path);
}

int renameWithoutReplacing(int fromFolder, const char* from, int toFolder, const char* to) {
    // RENAME_EXCL makes an existing destination fail with EEXIST within the rename itself.
    return ::renameatx_np(fromFolder, from, toFolder, to, RENAME_EXCL) == 0 ? 0 : errno;
}

} // namespace SystemCalls
