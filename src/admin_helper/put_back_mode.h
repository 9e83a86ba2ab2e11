#pragma once

#include <QStringList>

// ornivex-admin-helper --put-back --home H --root R -- (TRASH-ENTRY ORIGINAL DEVICE:INODE)...
//
// Moves items the administrator stage put in the asking user's Trash back to their places.
// Nothing it is given is trusted: the Home folder and root must be the asking user's as for a
// removal, each place is judged by the safety guard, the entry must lie in a Trash of the
// asking user's inside that Home and be the very file recorded, and an item of the user's own
// is refused, since the user could have put it there. No folder is made. Output:
// "restored\tINDEX" or "failed\tINDEX\tREASON" per item, INDEX counting items from 0.
// Returns the exit status: 0 once every item has been dealt with, 2 for arguments it does
// not understand.
int runPutBackMode(const QStringList& arguments);
