/*
 * Copies the mount points out of the array that getmntinfo fills, which belongs to the C library
 * and must not be freed.
 */
#include "platform/mount_table.h"

#include <sys/mount.h>
#include <sys/param.h>
#include <sys/ucred.h>

namespace MountTable {

std::optional<QByteArrayList> mountPoints() {
    QByteArrayList points;
    struct statfs* mounts = nullptr;
    // MNT_NOWAIT takes the information at hand, so an unresponsive volume does not hold up the
    // call.
    const int count = getmntinfo(&mounts, MNT_NOWAIT);
    if (count <= 0)
        return std::nullopt;
    for (int i = 0; i < count; ++i)
        points.append(QByteArray(mounts[i].f_mntonname));
    return points;
}

} // namespace MountTable
