#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// Where file systems are mounted. A removal must never reach into one: deleting would empty
// the mounted folder's source, and a move would carry the live mount into the Trash.
namespace MountTable {

// The mount points of this process's view of the system, as absolute paths; nothing when
// the table cannot be read, which must stop a removal rather than count as "no mounts".
std::optional<QByteArrayList> mountPoints();

// Whether `path` is itself a mount point or holds one somewhere below it.
bool holdsMountPoint(const QByteArrayList& mountPoints, const QByteArray& path);
// The mount point of the file system that `path` lies on: the longest one that holds it.
QByteArray mountPointHolding(const QByteArrayList& mountPoints, const QByteArray& path);

} // namespace MountTable
