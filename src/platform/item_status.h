#pragma once

#include <QtGlobal>

#include <sys/types.h>

// Which file an entry names: stable while the file exists, whatever it is renamed to. The
// birth time tells a file from a later one that reuses its freed inode number.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    // Nanoseconds since the epoch; 0 where the file system does not record it.
    quint64 birth = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What an item is. A listing that does not report it says Unknown, and the item is asked.
enum class ItemKind { Unknown, RegularFile, Directory, SymbolicLink, Fifo, Socket, Device };

ItemKind itemKindOfMode(mode_t mode);

// An item's own attributes, read without following a final symbolic link.
struct ItemStatus {
    mode_t mode = 0;
    uid_t owner = 0;
    FileIdentity identity;
    // Tells a bind mount of the same file system from a plain folder; equals the device where
    // the system has no mount identifiers.
    quint64 mount = 0;
    bool isMountRoot = false;
    qint64 allocatedBytes = 0;
    qint64 logicalBytes = 0;

    ItemKind kind() const { return itemKindOfMode(mode); }
    bool isDirectory() const;
    bool isSymbolicLink() const;
    bool isRegularFile() const;
    bool isFifo() const;
    bool isSocket() const;
};
