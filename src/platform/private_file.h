#pragma once

#include "platform/system_result.h"

#include <QByteArray>

// Files that only their owner may read, such as the journal of removals.
namespace PrivateFile {

// Writes `bytes` as `name` in the open `folder`, whole or not at all: under a temporary name
// first (mode 0600, never through a link), flushed to the disk, then renamed into place.
// Replaces an existing `name` only when `replacing`; 0 or the errno.
int write(int folder, const QByteArray& name, const QByteArray& bytes, bool replacing);

// At most `limit` bytes of the regular file `name` in `folder`, never through a link.
SystemResult<QByteArray> read(int folder, const QByteArray& name, qint64 limit);

} // namespace PrivateFile
