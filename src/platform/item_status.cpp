/*
 * Sorts items by the type bits of their mode and hashes file identities for Qt's containers.
 */
#include "platform/item_status.h"

#include <QHashFunctions>

#include <sys/stat.h>

size_t qHash(const FileIdentity& identity, size_t seed) {
    // The birth time is left out although equality compares it: identities that differ only there
    // share a hash and are told apart by ==, while equal ones still hash alike.
    return qHashMulti(seed, identity.device, identity.inode, identity.mount);
}

ItemKind itemKindOfMode(mode_t mode) {
    // The mask drops the permission bits, so octal 100644 becomes 100000, a regular file.
    switch (mode & S_IFMT) {
    case S_IFREG:
        return ItemKind::RegularFile;
    case S_IFDIR:
        return ItemKind::Directory;
    case S_IFLNK:
        return ItemKind::SymbolicLink;
    case S_IFIFO:
        return ItemKind::Fifo;
    case S_IFSOCK:
        return ItemKind::Socket;
    case S_IFCHR:
    case S_IFBLK:
        return ItemKind::Device;
    default:
        return ItemKind::Unknown;
    }
}

bool ItemStatus::isDirectory() const {
    return S_ISDIR(mode);
}

bool ItemStatus::isSymbolicLink() const {
    return S_ISLNK(mode);
}

bool ItemStatus::isRegularFile() const {
    return S_ISREG(mode);
}

bool ItemStatus::isFifo() const {
    return S_ISFIFO(mode);
}

bool ItemStatus::isSocket() const {
    return S_ISSOCK(mode);
}
