/*
 * Predicts whether an entry can be taken out of its folder without changing anything; the checks
 * run in order and the first obstacle decides the error.
 */
#include "platform/removal_permission.h"

#include "platform/system_calls.h"

#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

std::optional<RemovalError> removalPermissionProblem(int folder, const QByteArray& name,
                                                     const ItemStatus& item) {
    // Removing an entry writes to the folder that holds it, so the folder's own rights are asked
    // first, through ".".
    if (const int error = SystemCalls::accessAt(folder, ".", W_OK | X_OK))
        return RemovalError::fromErrno(error);
    const SystemResult<ItemStatus> parent = SystemCalls::statusOf(folder);
    if (!parent)
        return RemovalError::fromErrno(parent.error());
    if (item.isLocked || parent->isLocked)
        return RemovalError::fromErrno(EPERM);
    // In a sticky folder only the entry's or the folder's owner may take an entry away.
    const uid_t user = geteuid();
    // In a root-owned folder of mode 1777, user 1000 may remove their own file but gets EPERM for
    // one of user 1001.
    if ((parent->mode & S_ISVTX) && user != 0 && item.owner != user && parent->owner != user)
        return RemovalError::fromErrno(EPERM);
    if (item.isDirectory()) {
        if (const int error = SystemCalls::accessAt(folder, name.constData(), W_OK | X_OK))
            return RemovalError::fromErrno(error);
    }
    return std::nullopt;
}

} // namespace Platform
