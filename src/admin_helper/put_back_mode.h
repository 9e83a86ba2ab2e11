#pragma once

#include <QStringList>

// ornivex-admin-helper --put-back --home H --root R -- (TRASH-ENTRY ORIGINAL DEVICE:INODE)...
//
// Moves items the administrator stage put in the asking user's Trash back to their places.
// Nothing it is given is trusted: each place is judged by the safety guard of that Home and
// root, the entry must lie in a Trash of the asking user's and be the very file recorded,
// and an item of the user's own is refused, since the user could have put it there. No
// folder is made. Output: "restored\tORIGINAL" or "failed\tORIGINAL\tREASON" per item.
// Returns the exit status: 0 once every item has been dealt with, 2 for arguments it does
// not understand.
int runPutBackMode(const QStringList& arguments);
