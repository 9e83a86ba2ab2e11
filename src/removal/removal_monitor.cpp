/*
 * Keeps one progress record under a mutex, so that the watcher copies out a consistent whole while
 * the remover changes it step by step.
 */
#include "removal/removal_monitor.h"

#include <QMutexLocker>

RemovalProgress RemovalMonitor::progress() const {
    const QMutexLocker lock(&m_mutex);
    return m_progress;
}

void RemovalMonitor::begin(qsizetype itemCount, qint64 byteCount) {
    const QMutexLocker lock(&m_mutex);
    // The counts restart from zero, but a stop requested before this call still holds.
    m_progress = {0, itemCount, 0, byteCount, std::nullopt, false};
}

void RemovalMonitor::beginItem(const FilePath& item) {
    const QMutexLocker lock(&m_mutex);
    m_progress.currentItem = item;
}

void RemovalMonitor::finishItem(qint64 recordedSize) {
    const QMutexLocker lock(&m_mutex);
    ++m_progress.itemsDone;
    m_progress.bytesDone += recordedSize;
    m_progress.currentItem.reset();
}

void RemovalMonitor::awaitAdministrator(bool awaiting) {
    const QMutexLocker lock(&m_mutex);
    m_progress.isAwaitingAdministrator = awaiting;
}
