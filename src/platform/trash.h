#pragma once

#include "platform/item_status.h"
#include "platform/removal_error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace Platform {

// Whose Trash an item goes to. The administrator helper runs as root but fills the Trash of
// the user who asked, so that the desktop shows the items and the user can put them back.
struct TrashOwner {
    // The Home Trash folder (on Linux $XDG_DATA_HOME/Trash), as an absolute path whose
    // folders are walked without following links.
    QByteArray homeTrash;
    uid_t user = 0;
    gid_t group = 0;
};

// The current user's Home Trash below `home`, which must be the Home folder as the system
// reaches it (no link on its way): $XDG_DATA_HOME/Trash when `honoursDataHome` and that
// variable names a folder, else `home`/.local/share/Trash. A tree of its own (the demo
// tree, another root) keeps its Trash inside its Home, away from the user's real Trash.
TrashOwner trashOfCurrentUser(const QString& home, bool honoursDataHome);

// Moves `name` in the open `folder` (the item at the absolute `path`, whose attributes are
// `item`) to the owner's Trash, dated `deletionDate`. The item itself goes, a link as a link;
// nothing already in the Trash is ever replaced. On failure the item is still in place; on
// success `trashedAs`, when given, receives the path the item now has in the Trash.
std::optional<RemovalError> moveToTrash(int folder, const QByteArray& name, const QByteArray& path,
                                        const ItemStatus& item, const TrashOwner& owner,
                                        const QDateTime& deletionDate,
                                        QByteArray* trashedAs = nullptr);

} // namespace Platform
