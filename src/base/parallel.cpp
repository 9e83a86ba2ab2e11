/*
 * Spreads a loop over the calling thread and a pool of helpers. forEachIndex puts the loop's state
 * into one shared Indices, starts helpers on it and then works on it itself; each thread claims
 * runs of indices from an atomic counter until none are left. The caller then waits until the
 * finished count, guarded by the mutex, reaches the total.
 */
#include "base/parallel.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace Parallel {

namespace {

// One call's indices, handed out in runs so that threads rarely meet on the counter.
struct Indices {
    Indices(qsizetype total, qsizetype run, std::function<void(qsizetype)> work)
        : count(total), runLength(run), job(std::move(work)) {}

    const qsizetype count;
    const qsizetype runLength;
    const std::function<void(qsizetype)> job;
    std::atomic<qsizetype> next = 0;
    std::mutex mutex;
    std::condition_variable allDone;
    qsizetype finished = 0;

    void work() {
        qsizetype done = 0;
        for (;;) {
            // With a count of 10 and runs of 4, the claims start at 0, 4 and 8; the last run is
            // cut to 8 and 9, and a claim of 12 ends the loop.
            const qsizetype first = next.fetch_add(runLength);
            if (first >= count)
                break;
            const qsizetype end = std::min(first + runLength, count);
            for (qsizetype index = first; index < end; ++index)
                job(index);
            done += end - first;
        }
        if (done == 0)
            return;
        const std::lock_guard lock(mutex);
        finished += done;
        if (finished == count)
            allDone.notify_all();
    }
};

} // namespace

QThreadPool& helpers() {
    // Never destroyed: work still running when the process ends must not hold up its exit.
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 15));
        return threads;
    }();
    return *pool;
}

void forEachIndex(qsizetype count, const std::function<void(qsizetype)>& job) {
    if (count <= 0)
        return;
    QThreadPool& pool = helpers();
    const qsizetype threads = qsizetype(pool.maxThreadCount()) + 1;
    const qsizetype runLength = std::max<qsizetype>(1, count / (threads * 8));
    // Shared ownership, because a queued helper may start after the caller has returned; it then
    // finds no index left and never calls the job.
    const auto indices = std::make_shared<Indices>(count, runLength, job);
    const qsizetype runs = (count + runLength - 1) / runLength;
    for (qsizetype helper = 1; helper < std::min(threads, runs); ++helper)
        pool.start([indices] { indices->work(); });
    indices->work();
    std::unique_lock lock(indices->mutex);
    indices->allDone.wait(lock, [&] { return indices->finished == count; });
}

} // namespace Parallel
