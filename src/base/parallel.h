#pragma once

#include <QThreadPool>

#include <functional>

// Work shared between the calling thread and a small pool of helper threads. The caller
// always takes part, so the work finishes even while every helper is busy elsewhere.
namespace Parallel {

// The helpers, shared by every scan and size walk of the process.
QThreadPool& helpers();

// Runs `job(index)` once for every index below `count` and returns when all have run.
void forEachIndex(qsizetype count, const std::function<void(qsizetype)>& job);

} // namespace Parallel
