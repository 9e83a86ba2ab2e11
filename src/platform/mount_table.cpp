/*
 * Compares paths as plain bytes without asking the file system, so both sides must be absolute and
 * spelled alike, with no trailing slash on a folder.
 */
#include "platform/mount_table.h"

namespace MountTable {

namespace {

bool isAtOrBelow(const QByteArray& path, const QByteArray& folder) {
    if (folder == "/")
        return path.startsWith('/');
    // The slash test keeps /mnt/data2 from counting as below /mnt/data. Equal paths are settled
    // first, so at() has a byte to read.
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == '/');
}

} // namespace

bool holdsMountPoint(const QByteArrayList& mountPoints, const QByteArray& path) {
    for (const QByteArray& mountPoint : mountPoints) {
        if (isAtOrBelow(mountPoint, path))
            return true;
    }
    return false;
}

QByteArray mountPointHolding(const QByteArrayList& mountPoints, const QByteArray& path) {
    QByteArray holding("/");
    for (const QByteArray& mountPoint : mountPoints) {
        // Only a longer match replaces the last one, so the order of the table does not matter:
        // /home/me wins over /home for /home/me/x.
        if (mountPoint.size() > holding.size() && isAtOrBelow(path, mountPoint))
            holding = mountPoint;
    }
    return holding;
}

} // namespace MountTable
