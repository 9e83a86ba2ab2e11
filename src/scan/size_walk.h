#pragma once

#include <QByteArray>
#include <QList>

// Walks folder trees with a small pool of threads and adds up the allocated sizes of their
// regular files. Links are never followed and a folder found inside itself (a bind mount of
// an ancestor) is not entered again; unreadable or vanished folders count 0.
namespace SizeWalk {

// One total per folder path (encoded file-system bytes), in the same order.
QList<qint64> totals(const QList<QByteArray>& folderPaths);

} // namespace SizeWalk
