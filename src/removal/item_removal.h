#pragma once

#include "platform/item_status.h"
#include "platform/removal_error.h"
#include "platform/trash.h"
#include "removal/removal_mode.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

// What is at an item's place, reached without following any link on the way. Only a missing
// entry (or a folder on the way that is not a folder at all) means gone; any other failure
// leaves the item's fate unknown, and it must not be reported removed.
struct ItemPresence {
    enum class State { present, gone, unreachable };

    State state = State::gone;
    ItemStatus status;  // when present
    RemovalError error; // when unreachable

    static ItemPresence of(const QByteArray& path);
    // Whether a walk that failed with `error` found the item missing.
    static bool meansGone(int error);
    // Why an item the walk could not reach cannot be examined.
    static RemovalError unreachableError(int error);
    bool isPresent() const { return state == State::present; }
    bool isGone() const { return state == State::gone; }
};

// Why the item `path`, the entry of the open `folder` with attributes `item`, must not be
// touched for the mounts it is or holds; nothing when there are none.
std::optional<RemovalError> mountRefusal(int folder, const QByteArray& path,
                                         const ItemStatus& item);

// How one removal treats every item: the same in the user's process and in the helper that
// runs with administrator rights.
struct ItemRemoval {
    RemovalMode mode = RemovalMode::trash;
    Platform::TrashOwner trash;
    QDateTime now;

    // Removes the item at the absolute `path` (no link on its way), provided it is still the
    // file `vetted` names when that is given ("changed since it was found" otherwise).
    // Refused, before anything moves, when the item is or holds a mount point. An item that
    // is already gone is not an error. `trashedAs`, when given, receives the item's path in
    // the Trash once it went there.
    std::optional<RemovalError> remove(const QByteArray& path,
                                       const std::optional<FileIdentity>& vetted,
                                       QByteArray* trashedAs = nullptr) const;
};
