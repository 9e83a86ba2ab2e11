/*
 * Removes one item by way of its opened parent folder, and tells whether an item is present, gone
 * or out of reach. The removal opens the parent without following links, reads the entry's status,
 * compares its identity, looks for mounts, and only then deletes or trashes. Every step after the
 * opening uses that same folder descriptor and name, so the checks and the removal speak of the
 * same folder.
 */
#include "removal/item_removal.h"

#include "platform/mount_table.h"
#include "platform/permanent_deletion.h"
#include "platform/system_calls.h"

namespace {

ItemPresence unreachable(int error) {
    ItemPresence presence;
    presence.state = ItemPresence::State::unreachable;
    presence.error = ItemPresence::unreachableError(error);
    return presence;
}

} // namespace

// ENOTDIR counts too: when a folder on the way has become a plain file, nothing can lie below it.
bool ItemPresence::meansGone(int error) {
    return error == ENOENT || error == ENOTDIR;
}

RemovalError ItemPresence::unreachableError(int error) {
    return error == ELOOP
               ? RemovalError{ELOOP, QStringLiteral("a folder on its path is a symbolic link")}
               : RemovalError::fromErrno(error);
}

// The item is refused when it is a mount root, when its mount differs from its parent folder's, or
// when the table lists a mount point it holds. The last case needs the table, since the item's own
// status does not show what is mounted deeper inside.
std::optional<RemovalError> mountRefusal(int folder, const QByteArray& path,
                                         const ItemStatus& item) {
    const std::optional<QByteArrayList> mounts = MountTable::mountPoints();
    // Without the table a mount inside the item would go unnoticed, so the answer is a refusal.
    if (!mounts)
        return RemovalError{EIO, QStringLiteral("The mount table cannot be read")};
    const SystemResult<ItemStatus> parent = SystemCalls::statusOf(folder);
    if (!parent)
        return RemovalError::fromErrno(parent.error());
    if (item.isMountRoot || item.identity.mount != parent->identity.mount ||
        MountTable::holdsMountPoint(*mounts, path))
        return RemovalError::mountedFileSystem();
    return std::nullopt;
}

ItemPresence ItemPresence::of(const QByteArray& path) {
    const SystemResult<SystemCalls::ItemInFolder> place = SystemCalls::openParentNoFollow(path);
    if (!place)
        return meansGone(place.error()) ? ItemPresence() : unreachable(place.error());
    const SystemResult<ItemStatus> status =
        SystemCalls::statusAt(place->folder.get(), place->name.constData());
    // Here the parent is already open, so ENOENT alone means the entry is missing.
    if (!status)
        return status.error() == ENOENT ? ItemPresence() : unreachable(status.error());
    ItemPresence presence;
    presence.state = State::present;
    presence.status = status.value();
    return presence;
}

std::optional<RemovalError> ItemRemoval::remove(const QByteArray& path,
                                                const std::optional<FileIdentity>& vetted,
                                                QByteArray* trashedAs) const {
    const SystemResult<SystemCalls::ItemInFolder> place = SystemCalls::openParentNoFollow(path);
    if (!place)
        return ItemPresence::meansGone(place.error())
                   ? std::nullopt
                   : std::optional(unreachable(place.error()).error);
    // The descriptor belongs to `place`, which has to outlive every use of it below.
    const int folder = place->folder.get();
    const QByteArray& name = place->name;
    const SystemResult<ItemStatus> status = SystemCalls::statusAt(folder, name.constData());
    if (!status)
        return status.error() == ENOENT ? std::nullopt
                                        : std::optional(RemovalError::fromErrno(status.error()));
    // Without a vetted identity, whatever is at the path now is taken.
    if (vetted && status->identity != *vetted)
        return RemovalError::changedSinceFound();
    if (const std::optional<RemovalError> refused = mountRefusal(folder, path, *status))
        return refused;
    if (mode == RemovalMode::permanent)
        return Platform::deletePermanently(folder, name, *status);
    return Platform::moveToTrash(folder, name, path, *status, trash, now, trashedAs);
}
