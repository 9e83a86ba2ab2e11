#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// The descriptors one size walk may hold, counted before each open so that the walk never
// holds more than its budget. Two kinds of holder share it:
// - a folder kept open while tasks on other threads wait on it takes one shared permit, and
//   only when one is free at once: such a folder is released only when those tasks have run;
// - a thread walking a subtree alone takes a pair (the folder it is in and the one it opens
//   next) and may wait for one: the pairs come from a reserve that shared folders never use,
//   and a lone walker never waits while holding a pair, so a freed pair is always coming.
class DescriptorPermits {
public:
    // At least one pair, whatever the budget.
    explicit DescriptorPermits(int budget);
    // A quarter of the descriptors the process may have, leaving the rest to everything else,
    // and no more than 1024, since each open folder also keeps a listing in memory.
    static int processShare();
    DescriptorPermits(const DescriptorPermits&) = delete;
    DescriptorPermits& operator=(const DescriptorPermits&) = delete;

    bool tryTakeShared();
    void releaseShared();
    void takePair();
    void releasePair();

    // The system refused a descriptor that the budget allowed: something else in the process
    // holds them. No further shared folder is opened beyond those open now.
    void shareNoMore();
    // After a refused descriptor: waits until the walk releases one or `patience` passes.
    void awaitRelease(std::chrono::milliseconds patience);

private:
    void announceRelease();

    // Shared permits are taken and released for most folders of a walk, on many threads at
    // once, so they go without the lock; the lock serves the pairs and the waiting.
    std::atomic<int> m_sharedLimit;
    std::atomic<int> m_shared = 0;
    std::atomic<unsigned> m_releases = 0;
    std::atomic<int> m_waiting = 0;
    std::mutex m_mutex;
    std::condition_variable m_released;
    const int m_pairLimit;
    int m_pairs = 0;
};
