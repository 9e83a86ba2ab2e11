#pragma once

#include "platform/file_system.h"

#include <QList>
#include <QString>

// A folder's entries in code-point order of their names; none when it cannot be listed.
QList<FileSystem::DirectoryEntry> sortedEntries(const QString& folder);
