#pragma once

#include "platform/item_status.h"
#include "platform/removal_error.h"

#include <QByteArray>

#include <optional>

namespace Platform {

// Deletes `name` in the open `folder`, a folder with everything inside it, provided it is
// still the item `vetted` describes. Links are removed as links; a folder on another file
// system or mount is not entered, and the item then fails with that reason. Entries that
// vanish meanwhile count as gone, and a failure never stops the siblings: the first error is
// reported once the rest is done. Depth costs memory, never stack or descriptors.
std::optional<RemovalError> deletePermanently(int folder, const QByteArray& name,
                                              const ItemStatus& vetted);

// Deletes the folder `name` in the open `folder`, provided it is the folder `vetted`
// describes, with everything inside it, on the calling thread alone: one folder open at a
// time, climbing back through ".." only once it is checked to be the folder the walk came
// down from.
std::optional<RemovalError> deleteTreeAlone(int folder, const QByteArray& name,
                                            const ItemStatus& vetted);

} // namespace Platform
