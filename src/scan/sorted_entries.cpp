/*
 * Lists a folder and sorts its entries by name; a failed listing becomes an empty list, not an
 * error.
 */
#include "scan/sorted_entries.h"

#include "base/text.h"

QList<FileSystem::DirectoryEntry> sortedEntries(const QString& folder) {
    QList<FileSystem::DirectoryEntry> entries =
        FileSystem::entries(folder).value_or(QList<FileSystem::DirectoryEntry>());
    Text::sortByCodePoint(entries, [](const auto& entry) -> const QString& { return entry.name; });
    return entries;
}
