#pragma once

#include "platform/item_status.h"
#include "platform/removal_error.h"

#include <QByteArray>

#include <optional>

namespace Platform {

// Whether this process may take `item`, the entry `name` in the open `folder`, out of that
// folder: the error the attempt would meet, or nothing. Asked of the system, so groups and
// access lists count; what lies deeper inside a folder is not examined, so the attempt itself
// stays the last word. A folder item must be writable itself: its contents are deleted, or
// its ".." rewritten when it moves to the Trash.
std::optional<RemovalError> removalPermissionProblem(int folder, const QByteArray& name,
                                                     const ItemStatus& item);

} // namespace Platform
