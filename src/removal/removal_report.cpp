#include "removal/removal_report.h"

size_t qHash(const RemovalReport::Failure& failure, size_t seed) {
    return qHashMulti(seed, failure.url, failure.reason);
}

size_t qHash(const RemovalReport& report, size_t seed) {
    return qHashMulti(seed, report.removed, report.failed, report.freedBytes, report.stopped);
}
