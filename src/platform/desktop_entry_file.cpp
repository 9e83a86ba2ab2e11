/*
 * Gets the file's bytes through the property list reader and parses the wanted group from them;
 * either step may yield nothing.
 */
#include "platform/desktop_entry_file.h"

#include "platform/property_list_file.h"

namespace DesktopEntryFile {

std::optional<DesktopEntry> read(const QString& path, QStringView group) {
    const std::optional<QByteArray> contents = PropertyList::fileContents(path);
    if (!contents)
        return std::nullopt;
    return DesktopEntry::parse(*contents, group);
}

} // namespace DesktopEntryFile
