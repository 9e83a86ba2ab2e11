#include "platform/descriptor_permits.h"

#include "platform/system_calls.h"

#include <algorithm>

namespace {

// An eighth of the budget, in pairs, is kept for threads walking alone: enough that several
// deep subtrees go on at once while many folders are held open for waiting tasks.
int pairsOf(int budget) {
    return std::max(1, budget / 16);
}

} // namespace

int DescriptorPermits::processShare() {
    const std::optional<quint64> limit = SystemCalls::openFileLimit();
    if (!limit)
        return 64;
    return int(std::clamp<quint64>(*limit / 4, 8, 1024));
}

DescriptorPermits::DescriptorPermits(int budget)
    : m_sharedLimit(std::max(0, budget - 2 * pairsOf(budget))), m_pairLimit(pairsOf(budget)) {}

bool DescriptorPermits::tryTakeShared() {
    int shared = m_shared.load();
    do {
        if (shared >= m_sharedLimit.load())
            return false;
    } while (!m_shared.compare_exchange_weak(shared, shared + 1));
    return true;
}

void DescriptorPermits::releaseShared() {
    --m_shared;
    announceRelease();
}

void DescriptorPermits::takePair() {
    ++m_waiting;
    {
        std::unique_lock lock(m_mutex);
        m_released.wait(lock, [this] { return m_pairs < m_pairLimit; });
        ++m_pairs;
    }
    --m_waiting;
}

void DescriptorPermits::releasePair() {
    {
        const std::lock_guard lock(m_mutex);
        --m_pairs;
    }
    announceRelease();
}

void DescriptorPermits::shareNoMore() {
    int limit = m_sharedLimit.load();
    const int shared = m_shared.load();
    while (shared < limit && !m_sharedLimit.compare_exchange_weak(limit, shared)) {
    }
}

void DescriptorPermits::awaitRelease(std::chrono::milliseconds patience) {
    ++m_waiting;
    {
        std::unique_lock lock(m_mutex);
        const unsigned seen = m_releases.load();
        m_released.wait_for(lock, patience, [&] { return m_releases.load() != seen; });
    }
    --m_waiting;
}

// Counted before the waiters are looked at, so that a waiter either sees the count move or
// is woken.
void DescriptorPermits::announceRelease() {
    ++m_releases;
    if (m_waiting.load() == 0)
        return;
    const std::lock_guard lock(m_mutex);
    m_released.notify_all();
}
