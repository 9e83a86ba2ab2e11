/*
 * Pairs an errno with the reason shown for each kind of failed removal; of these functions only
 * `fromErrno` can yield a code for which `needsAdministrator` is true.
 */
#include "platform/removal_error.h"

#include <QByteArray>

RemovalError RemovalError::fromErrno(int code) {
    return {code, qt_error_string(code)};
}

RemovalError RemovalError::mountedFileSystem() {
    return {EXDEV, QStringLiteral("holds a mounted file system")};
}

RemovalError RemovalError::changedMeanwhile() {
    return {ESTALE, QStringLiteral("changed while it was being removed")};
}

// Shares ESTALE with `changedMeanwhile`, so only the reason tells the two apart.
RemovalError RemovalError::changedSinceFound() {
    return {ESTALE, QStringLiteral("changed since it was found")};
}

RemovalError RemovalError::notFound() {
    return {ENOENT, QStringLiteral("not found")};
}

RemovalError RemovalError::unusableTrash(const QString& folder, const QString& why) {
    return {EIO, QStringLiteral("The Trash at %1 cannot be used: %2").arg(folder, why)};
}
