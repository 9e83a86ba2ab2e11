#pragma once

#include <QList>
#include <QString>

#include <optional>

// The few read-only file-system questions that discovery and the leftover search ask.
// Symbolic links are never followed unless a function says so.
namespace FileSystem {

struct DirectoryEntry {
    QString name;
    bool isRealDirectory = false; // a directory, and not a symbolic link to one
    bool isSymbolicLink = false;
};

// The entries of a folder in the order the file system lists them, without "." and "..";
// nothing when the folder cannot be listed. A name that is not valid UTF-8 is left out:
// no QString could name that file again, and a lossy one might name a different file.
std::optional<QList<DirectoryEntry>> entries(const QString& folder);

// Whether the item's own attributes can be read; a dangling link exists.
bool itemExists(const QString& path);

// Whether the item itself is a directory, not a symbolic link to one.
bool isRealDirectory(const QString& path);

// Whether the path leads to a directory, following symbolic links.
bool isDirectoryFollowingLinks(const QString& path);

} // namespace FileSystem
