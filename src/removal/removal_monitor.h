#pragma once

#include "base/file_path.h"

#include <QMutex>
#include <QtGlobal>

#include <atomic>
#include <optional>

// How far one removal has come, as the window shows it while the removal runs.
struct RemovalProgress {
    qsizetype itemsDone = 0;
    qsizetype itemCount = 0;
    // The sizes the scan recorded, so that the total is known before anything goes.
    qint64 bytesDone = 0;
    qint64 byteCount = 0;
    std::optional<FilePath> currentItem;
    bool isAwaitingAdministrator = false;

    friend bool operator==(const RemovalProgress&, const RemovalProgress&) = default;
};

// What a removal on a background thread shares with whoever watches it: the remover records
// each step, the watcher takes a copy whenever it likes (the window does a few times a
// second, which is all the throttling needed) and may ask it to stop after the current item.
// Recording an item costs one uncontended lock, nothing a removal could measure.
class RemovalMonitor {
public:
    RemovalProgress progress() const;
    void requestStop() { m_stopRequested.store(true, std::memory_order_relaxed); }
    bool isStopRequested() const { return m_stopRequested.load(std::memory_order_relaxed); }

    // The remover's side.
    void begin(qsizetype itemCount, qint64 byteCount);
    void beginItem(const FilePath& item);
    void finishItem(qint64 recordedSize);
    void awaitAdministrator(bool awaiting);

private:
    mutable QMutex m_mutex;
    RemovalProgress m_progress;
    std::atomic<bool> m_stopRequested = false;
};
