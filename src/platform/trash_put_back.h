#pragma once

#include "platform/item_status.h"
#include "platform/removal_error.h"

#include <QByteArray>

#include <optional>
#include <sys/types.h>

namespace Platform {

// One item to move from the Trash back to where it was.
struct PutBackRequest {
    // The entry in a Trash's files folder, as the removal recorded it.
    QByteArray entry;
    // The file that was moved there; anything else found under that name stays.
    FileIdentity identity;
    // Where it goes back.
    QByteArray original;
    // Missing folders on the way to `original` are made as the current user below this
    // folder (the user's Home); empty when none may be made.
    QByteArray mayMakeFoldersBelow;
    // Whose Trash the entry must be in.
    uid_t trashOwner = 0;
    // With administrator rights only what the owner could not have placed there is moved, so
    // that a file of the owner's never lands where only an administrator may write.
    bool refusesOwnersItems = false;
};

// Moves the entry back, never through a link and never replacing anything: the entry is
// first moved into a private folder of the Trash, checked there, and only then moved to its
// original name. Its .trashinfo goes once it is back. On failure the entry stays in the
// Trash under its name, and the reason says why; missing rights are EACCES or EPERM.
std::optional<RemovalError> putBackFromTrash(const PutBackRequest& request);

// The path of the entry in the files folder of the Trash at `trash` that is the file
// `identity` names, for an item whose removal ended before it said where the item went. The
// name the Trash gave it is not known, so each entry is looked at, none through a link.
std::optional<QByteArray> findInTrash(const QByteArray& trash, const FileIdentity& identity);

} // namespace Platform
