#pragma once

#include <QtGlobal>

#include <sys/types.h>

// Which file an entry names: stable while the file exists, whatever it is renamed to. The
// mount tells two bind mounts of one file system apart; it equals the device where the
// system has no mount identifiers. The birth time tells a file from a later one that reuses
// its freed inode number.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    quint64 mount = 0;
    // Nanoseconds since the epoch; 0 where the file system does not record it.
    quint64 birth = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

size_t qHash(const FileIdentity& identity, size_t seed = 0);

// What an item is. A listing that does not report it says Unknown, and the item is asked.
enum class ItemKind { Unknown, RegularFile, Directory, SymbolicLink, Fifo, Socket, Device };

ItemKind itemKindOfMode(mode_t mode);

// An item's own attributes, read without following a final symbolic link.
struct ItemStatus {
    mode_t mode = 0;
    uid_t owner = 0;
    FileIdentity identity;
    bool isMountRoot = false;
    // Immutable or append-only: no one, root included, may rename or unlink it, nor an entry
    // of it when it is a folder.
    bool isLocked = false;
    qint64 allocatedBytes = 0;
    qint64 logicalBytes = 0;

    ItemKind kind() const { return itemKindOfMode(mode); }
    bool isDirectory() const;
    bool isSymbolicLink() const;
    bool isRegularFile() const;
    bool isFifo() const;
    bool isSocket() const;
};

// What a size walk reads of an entry: as few fields as tell what it adds to a total and
// whether another name of the same file has been counted already.
struct AllocatedSpace {
    ItemKind kind = ItemKind::Unknown;
    quint64 device = 0;
    quint64 inode = 0;
    quint64 links = 1;
    // The allocated size, or the logical size where the volume reports no allocation.
    qint64 bytes = 0;
};
