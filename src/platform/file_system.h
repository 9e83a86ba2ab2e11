#pragma once

#include "platform/item_status.h"

#include <QList>
#include <QString>

#include <optional>

// The few read-only file-system questions that discovery and the leftover search ask.
// Symbolic links are never followed unless a function says so. A path that does not
// convert to the file system's bytes and back exactly names nothing.
namespace FileSystem {

struct DirectoryEntry {
    QString name;
    ItemKind kind = ItemKind::Unknown;

    // A directory, and not a symbolic link to one.
    bool isRealDirectory() const { return kind == ItemKind::Directory; }
    bool isSymbolicLink() const { return kind == ItemKind::SymbolicLink; }
};

// The entries of a folder in the order the file system lists them, without "." and "..";
// nothing when the folder cannot be listed. A name that is not valid UTF-8 is left out:
// no QString could name that file again, and a lossy one might name a different file.
std::optional<QList<DirectoryEntry>> entries(const QString& folder);

// The item's own attributes; a dangling link has them.
std::optional<ItemStatus> statusOf(const QString& path);
bool itemExists(const QString& path);
bool isRealDirectory(const QString& path);
bool isDirectoryFollowingLinks(const QString& path);

} // namespace FileSystem
