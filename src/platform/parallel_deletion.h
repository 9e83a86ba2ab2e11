#pragma once

#include "platform/item_status.h"
#include "platform/removal_error.h"

#include <QByteArray>

#include <optional>

namespace Platform {

// Deletes the folder `name` in the open `folder`, provided it is still the folder `vetted`
// describes, with everything inside it. Subfolders are deleted at once on the helper threads,
// each held by a descriptor opened without following links and checked to be the folder the
// listing showed; beyond the descriptors the process can spare, a subtree is deleted by one
// thread alone, one folder open at a time. Links are removed as links, a folder of another
// file system or mount is not entered, entries that vanish meanwhile count as gone, and a
// failure never stops the siblings: the first error is reported once the rest is done.
std::optional<RemovalError> deleteTree(int folder, const QByteArray& name,
                                       const ItemStatus& vetted);

} // namespace Platform
