#include "removal/removal_report.h"

#include "base/optional_hash.h"

#include <algorithm>

bool RemovalReport::hasTrashedItems() const {
    return std::any_of(items.cbegin(), items.cend(),
                       [](const Item& item) { return item.trashPath.has_value(); });
}

size_t qHash(const RemovalReport::Failure& failure, size_t seed) {
    return qHashMulti(seed, failure.url, failure.reason);
}

size_t qHash(const RemovalReport::Item& item, size_t seed) {
    return qHashMulti(seed, item.url, int(item.outcome), item.reason, item.trashPath);
}

size_t qHash(const RemovalReport& report, size_t seed) {
    return qHashMulti(seed, report.removed, report.failed, report.items, report.freedBytes,
                      report.stopped, report.journalID, report.journalError);
}
