#pragma once

#include "base/parallel.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace TaskStackDetail {
// The stack whose task this thread runs, if any: a task that adds tasks goes on to take the
// last of them itself.
inline thread_local const void* running = nullptr;
} // namespace TaskStackDetail

// Work whose tasks give rise to further tasks as they run, shared between the caller and as
// many helpers as there are tasks waiting. Tasks are taken last in first out, so that a walk
// of a tree stays deep and keeps few folders open. Build it with std::make_shared: a helper
// keeps it alive until it has left.
template <typename Task> class TaskStack : public std::enable_shared_from_this<TaskStack<Task>> {
public:
    explicit TaskStack(std::function<void(Task&)> run) : m_run(std::move(run)) {}

    // From any thread, a task included.
    void add(Task task) {
        const std::lock_guard lock(m_mutex);
        m_stack.push_back(std::move(task));
        ++m_unfinished;
        // A task adding tasks takes the last one itself once it is done, so only the others
        // call for more threads: a chain of single folders then stays on one thread instead
        // of being handed from thread to thread at every level.
        const qsizetype waiting =
            qsizetype(m_stack.size()) - (TaskStackDetail::running == this ? 1 : 0);
        if (waiting == 0)
            return;
        QThreadPool& pool = Parallel::helpers();
        if (m_helpers < pool.maxThreadCount() && waiting > m_helpers) {
            ++m_helpers;
            pool.start([stack = this->shared_from_this()] { stack->drain(false); });
        }
        m_changed.notify_one();
    }

    // Takes part until every task added has run.
    void finish() { drain(true); }

private:
    void drain(bool isCaller) {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!m_stack.empty()) {
                {
                    Task task = std::move(m_stack.back());
                    m_stack.pop_back();
                    lock.unlock();
                    const void* const outer = std::exchange(TaskStackDetail::running, this);
                    m_run(task);
                    TaskStackDetail::running = outer;
                } // what the task holds is released here, outside the lock
                lock.lock();
                if (--m_unfinished == 0)
                    m_changed.notify_all();
                continue;
            }
            if (!isCaller || m_unfinished == 0)
                break;
            m_changed.wait(lock);
        }
        if (!isCaller)
            --m_helpers;
    }

    const std::function<void(Task&)> m_run;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Task> m_stack;
    qsizetype m_unfinished = 0;
    int m_helpers = 0;
};
