#include "scan/leftover_probe.h"

#include "base/parallel.h"
#include "platform/file_system.h"
#include "platform/system_calls.h"

#include <vector>

// Read as the listing saw the item: links on the way followed, the item itself not. A folder
// is walked without following links either, so one status says both what the item is and
// whether it has a tree to measure.
LeftoverProbe::Reading LeftoverProbe::read(const FilePath& url) {
    Reading reading;
    const std::optional<ItemStatus> status = FileSystem::statusOf(url.path());
    if (!status)
        return reading;
    reading.identity = status->identity;
    if (!m_computesSizes)
        return reading;
    if (status->isDirectory())
        reading.walked = m_walk.add(*SystemCalls::encodedPath(url.path()));
    else
        reading.size = SizeWalk::countedBytes(*status);
    return reading;
}

void LeftoverProbe::found(const FilePath& url) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_readings.contains(url.path()))
            return;
        // Claimed before it is read, so that no other thread reads it too.
        m_readings.insert(url.path(), {});
    }
    Reading reading = read(url);
    const std::lock_guard lock(m_mutex);
    m_readings[url.path()] = std::move(reading);
}

void LeftoverProbe::apply(const QList<QList<Leftover>*>& lists) {
    std::vector<const FilePath*> urls;
    for (const QList<Leftover>* leftovers : lists) {
        for (const Leftover& leftover : *leftovers)
            urls.push_back(&leftover.url);
    }
    // Most were read as they were found; the rest (bundles, items kept back) may be many in a
    // pass over every application, and telling files from folders is shared out too.
    Parallel::forEachIndex(qsizetype(urls.size()),
                           [&](qsizetype index) { found(*urls[size_t(index)]); });
    const QList<qint64> totals = m_walk.totals();
    for (QList<Leftover>* leftovers : lists) {
        for (Leftover& leftover : *leftovers) {
            const Reading& reading = m_readings[leftover.url.path()];
            leftover.identity = reading.identity;
            if (m_computesSizes)
                leftover.size = reading.walked >= 0 ? totals[reading.walked] : reading.size;
        }
    }
}
