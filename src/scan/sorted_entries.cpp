#include "scan/sorted_entries.h"

#include "base/text.h"

#include <algorithm>

QList<FileSystem::DirectoryEntry> sortedEntries(const QString& folder) {
    QList<FileSystem::DirectoryEntry> entries =
        FileSystem::entries(folder).value_or(QList<FileSystem::DirectoryEntry>());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return Text::codePointLess(a.name, b.name); });
    return entries;
}
