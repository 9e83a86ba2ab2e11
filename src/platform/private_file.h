#pragma once

#include "platform/system_result.h"

#include <QByteArray>

// Files that only their owner may read, such as the journal of removals.
namespace PrivateFile {

// Whether a write waits for the disk. Flushing a file commits every pending change of its
// file system with it, which after a large removal takes far longer than the write itself.
enum class Flush { now, later };

// Writes `bytes` as `name` in the open `folder`, whole or not at all: under a temporary name
// first (mode 0600, never through a link), flushed to the disk unless `Flush::later`, then
// renamed into place. Replaces an existing `name` only when `replacing`; 0 or the errno.
// Written with `Flush::later`, the file is whole to every process at once and survives the
// writer's death; `flush` makes it survive a crash of the system as well.
int write(int folder, const QByteArray& name, const QByteArray& bytes, bool replacing,
          Flush flush = Flush::now);

// Flushes the file `name` in `folder` to the disk, and the folder with it, so that its name
// survives too; 0 or the errno.
int flush(int folder, const QByteArray& name);

// At most `limit` bytes of the regular file `name` in `folder`, never through a link.
SystemResult<QByteArray> read(int folder, const QByteArray& name, qint64 limit);

} // namespace PrivateFile
