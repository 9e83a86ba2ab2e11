#pragma once

#include <QString>

// GIO settles on the Trash location at its first use in a process, so every test of this
// executable shares one Trash inside a temporary folder instead of the account's own.
// Returns the Trash folder; call it before anything is moved to the Trash.
QString sandboxTrash();
