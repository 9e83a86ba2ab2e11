#pragma once

#include "platform/item_status.h"

#include <QByteArray>
#include <QList>

#include <memory>

// Walks folder trees with a small pool of threads and adds up the allocated sizes of their
// regular files, a file of several names once per folder measured. Links are never followed
// and a folder found inside itself (a bind mount of an ancestor) is not entered again;
// unreadable or vanished folders count 0.
namespace SizeWalk {

// What one item adds to a total: the allocated size of a regular file (its logical size
// where the volume reports no allocation), 0 for every other kind of item.
qint64 countedBytes(const ItemStatus& status);

// One total per folder path (encoded file-system bytes), in the same order.
QList<qint64> totals(const QList<QByteArray>& folderPaths);
// The same with the number of descriptors the walk may hold at once (at least 2). While
// they last, folders stay open for tasks on other threads; beyond them, a subtree is walked
// by one thread with one folder open at a time. `totals` draws the number from the
// descriptors the process may open. A descriptor the system refuses is waited for, never
// given up, unless the shortage lasts for seconds.
QList<qint64> totals(const QList<QByteArray>& folderPaths, int descriptorBudget);

class Walk;

// A walk that takes its folders while it runs: each is measured on the helper threads from
// the moment it is added, so a search can go on finding while what it found is measured.
class Measurement {
public:
    Measurement();
    explicit Measurement(int descriptorBudget);
    ~Measurement();
    Measurement(const Measurement&) = delete;
    Measurement& operator=(const Measurement&) = delete;

    // The index of the folder's total. May be called from several threads at once.
    qsizetype add(const QByteArray& folderPath);
    // Takes part in the walk until every folder added before is measured; one total per
    // folder, in the order of the indices.
    QList<qint64> totals();

private:
    std::unique_ptr<Walk> m_walk;
};

} // namespace SizeWalk
