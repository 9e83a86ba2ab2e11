#include "catalogue/desktop_entry_source.h"

#include "platform/desktop_entry_file.h"
#include "platform/file_system.h"

#include <QHash>

#include <algorithm>

namespace DesktopEntrySource {

namespace {

// Subfolders give ids with "-" in place of "/"; a few levels are all vendors ever use, and
// the bound keeps a looping tree of folders from stalling the list.
constexpr int subfolderDepth = 3;

void collect(const FilePath& folder, const QString& idPrefix, int depth,
             QHash<QString, FilePath>& firstById) {
    const auto entries = FileSystem::entries(folder.path());
    if (!entries)
        return;
    for (const FileSystem::DirectoryEntry& entry : *entries) {
        const FilePath path = folder.appending(entry.name);
        if (entry.isRealDirectory()) {
            if (depth < subfolderDepth)
                collect(path, idPrefix + entry.name + u'-', depth + 1, firstById);
            continue;
        }
        if (!entry.name.endsWith(u".desktop") || entry.name.size() == 8)
            continue;
        const QString id = idPrefix + entry.name.chopped(8);
        if (!firstById.contains(id))
            firstById.insert(id, path);
    }
}

bool programExists(const QString& program, const XdgDirectories& xdg) {
    // An absolute TryExec names a program of the machine, so below a prepared root it is
    // looked for there; a bare name is searched in the program folders.
    if (program.startsWith(u'/'))
        return FileSystem::itemExists(FilePath(xdg.root.path() + program).standardised().path());
    return std::any_of(xdg.programDirs.begin(), xdg.programDirs.end(), [&](const FilePath& dir) {
        return FileSystem::itemExists(dir.appending(program).path());
    });
}

bool intersects(const QStringList& a, const QStringList& b) {
    return std::any_of(a.begin(), a.end(), [&](const QString& item) { return b.contains(item); });
}

} // namespace

QList<FilePath> applicationFolders(const XdgDirectories& xdg) {
    QList<FilePath> folders{xdg.dataHome.appending(QStringLiteral("applications"))};
    for (const FilePath& data : xdg.dataDirs)
        folders.append(data.appending(QStringLiteral("applications")));
    return folders;
}

bool isShown(const DesktopEntry& entry, const XdgDirectories& xdg) {
    if (entry.value(QStringLiteral("Type")) != QStringLiteral("Application"))
        return false;
    if (entry.boolean(QStringLiteral("Hidden")) || entry.boolean(QStringLiteral("NoDisplay")))
        return false;
    const QStringList only = entry.list(QStringLiteral("OnlyShowIn"));
    if (!only.isEmpty() && !intersects(only, xdg.currentDesktops))
        return false;
    if (intersects(entry.list(QStringLiteral("NotShowIn")), xdg.currentDesktops))
        return false;
    if (const auto tryExec = entry.value(QStringLiteral("TryExec")); tryExec && !tryExec->isEmpty())
        return programExists(*tryExec, xdg);
    return entry.value(QStringLiteral("Exec")).has_value();
}

QList<ShownDesktopEntry> shownEntries(const XdgDirectories& xdg) {
    QHash<QString, FilePath> firstById;
    for (const FilePath& folder : applicationFolders(xdg))
        collect(folder, QString(), 0, firstById);
    QList<ShownDesktopEntry> shown;
    for (auto it = firstById.cbegin(); it != firstById.cend(); ++it) {
        // The entry that takes precedence decides, even when it hides the id: that is how a
        // user removes a system entry from the menus.
        std::optional<DesktopEntry> entry = DesktopEntryFile::read(it->path());
        if (entry && isShown(*entry, xdg))
            shown.append({it.key(), *it, std::move(*entry)});
    }
    std::sort(shown.begin(), shown.end(),
              [](const ShownDesktopEntry& a, const ShownDesktopEntry& b) { return a.id < b.id; });
    return shown;
}

} // namespace DesktopEntrySource
