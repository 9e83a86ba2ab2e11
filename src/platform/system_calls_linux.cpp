/*
 * Answers status questions on Linux through statx, and holds the calls that need Linux's own
 * interfaces: /proc, the per-thread file-system ids and renameat2. The kernel marks in stx_mask
 * which fields it filled in, so a missing one gets a fallback, or fails the call when it is the
 * item's kind. Full statuses share one helper and differ only in flags, while the allocation query
 * asks for a smaller set of fields.
 */
#include "platform/interrupted.h"
#include "platform/system_calls.h"

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace SystemCalls {

namespace {

SystemResult<ItemStatus> statx(int folder, const char* name, int flags) {
    // Asking about an automount point must not mount what belongs there.
    flags |= AT_NO_AUTOMOUNT;
    struct statx status {};
    const unsigned mask = STATX_TYPE | STATX_MODE | STATX_UID | STATX_INO | STATX_BLOCKS |
                          STATX_SIZE | STATX_MNT_ID | STATX_BTIME;
    if (retryingInterrupted([&] { return ::statx(folder, name, flags, mask, &status); }) != 0)
        return SystemResult<ItemStatus>::failure(errno);
    if (!(status.stx_mask & STATX_TYPE))
        return SystemResult<ItemStatus>::failure(EIO);
    ItemStatus item;
    item.mode = status.stx_mode;
    item.owner = status.stx_uid;
    // Nanoseconds since the epoch: 2 s and 5 ns become 2000000005. 0 stands for a birth time the
    // file system does not report.
    const quint64 birth =
        (status.stx_mask & STATX_BTIME)
            ? quint64(status.stx_btime.tv_sec) * 1000000000u + status.stx_btime.tv_nsec
            : 0;
    item.identity = {makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino, 0, birth};
    // Without a mount id the device number takes its place, which cannot tell two mounts of one
    // device apart.
    item.identity.mount =
        (status.stx_mask & STATX_MNT_ID) ? status.stx_mnt_id : item.identity.device;
    // The attributes mask says whether the flag is supported at all; an unsupported one counts as
    // "not a mount root".
    item.isMountRoot = (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
                       (status.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    item.isLocked = (status.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0;
    if (status.stx_mask & STATX_SIZE)
        item.logicalBytes = qint64(status.stx_size);
    // stx_blocks counts units of 512 bytes whatever the file system's block size, so 8 blocks are
    // 4096 bytes. The fallback reads logicalBytes, which must therefore be set first.
    item.allocatedBytes =
        (status.stx_mask & STATX_BLOCKS) ? qint64(status.stx_blocks) * 512 : item.logicalBytes;
    return item;
}

} // namespace

SystemResult<ItemStatus> statusAt(int folder, const char* name) {
    return statx(folder, name, AT_SYMLINK_NOFOLLOW);
}

SystemResult<AllocatedSpace> allocationAt(int folder, const char* name) {
    struct statx status {};
    constexpr unsigned mask = STATX_TYPE | STATX_INO | STATX_NLINK | STATX_BLOCKS | STATX_SIZE;
    if (retryingInterrupted([&] {
            return ::statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &status);
        }) != 0)
        return SystemResult<AllocatedSpace>::failure(errno);
    if (!(status.stx_mask & STATX_TYPE))
        return SystemResult<AllocatedSpace>::failure(EIO);
    AllocatedSpace space;
    space.kind = itemKindOfMode(status.stx_mode);
    space.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    space.inode = status.stx_ino;
    // A link count or size the kernel leaves out keeps the default of AllocatedSpace.
    if (status.stx_mask & STATX_NLINK)
        space.links = status.stx_nlink;
    if (status.stx_mask & STATX_BLOCKS)
        space.bytes = qint64(status.stx_blocks) * 512;
    else if (status.stx_mask & STATX_SIZE)
        space.bytes = qint64(status.stx_size);
    return space;
}

SystemResult<ItemStatus> statusFollowingLinks(int folder, const char* name) {
    return statx(folder, name, 0);
}

SystemResult<ItemStatus> statusOf(int descriptor) {
    // AT_EMPTY_PATH with an empty name asks about the descriptor itself, even one opened with
    // O_PATH, so no name is looked up again.
    return statx(descriptor, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW);
}

SystemResult<QByteArray> pathOfDescriptor(int descriptor) {
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(descriptor);
    SystemResult<QByteArray> target = linkTarget(AT_FDCWD, link.constData());
    // A deleted folder reads as "PATH (deleted)", and one outside the process's root without
    // the leading slash: neither names it.
    if (target && (!target->startsWith('/') || target->endsWith(" (deleted)")))
        return SystemResult<QByteArray>::failure(ENOENT);
    return target;
}

FileSystemIdentity switchFileSystemIdentity(const FileSystemIdentity& identity) {
    // Group first: once the user is no longer root, the group could not be changed.
    const gid_t group = gid_t(::setfsgid(identity.group));
    const uid_t user = uid_t(::setfsuid(identity.user));
    // Both calls return the id in force before, so passing this pair back asks for the earlier
    // identity.
    return {user, group};
}

int renameWithoutReplacing(int fromFolder, const char* from, int toFolder, const char* to) {
    // The kernel checks the destination and renames in one step, so nothing can appear there in
    // between.
    return ::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

} // namespace SystemCalls
