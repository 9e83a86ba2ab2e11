#pragma once

#include <QString>

// The Trash location is read from the environment, so every test of this
// executable shares one Trash inside a temporary folder instead of the account's own.
// Returns the Trash folder; call it before anything is moved to the Trash.
QString sandboxTrash();
