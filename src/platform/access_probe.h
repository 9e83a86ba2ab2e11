#pragma once

#include <QString>

namespace Platform {

// Whether the file can be opened for reading; nothing is read. A file the system guards
// opens only for a program that holds the permission, so opening it is the test.
bool canOpenForReading(const QString& path);

// Whether the system guards the user's private folders behind a permission the user grants
// (Full Disk Access). A Linux build has no such permission.
bool guardsPrivateFolders();

} // namespace Platform
