#include "removal/removal_report.h"

#include "base/optional_hash.h"

#include <algorithm>

namespace {

std::optional<QString> pathOf(const std::optional<FilePath>& url) {
    return url ? std::optional(url->path()) : std::nullopt;
}

} // namespace

QList<FilePath> RemovalReport::removed() const {
    QList<FilePath> urls;
    for (const Item& item : items) {
        if (item.isRemoved())
            urls.append(item.url);
    }
    return urls;
}

QList<RemovalReport::Failure> RemovalReport::failed() const {
    QList<Failure> failures;
    for (const Item& item : items) {
        if (!item.isRemoved())
            failures.append({item.url, item.reason});
    }
    return failures;
}

bool RemovalReport::hasTrashedItems() const {
    return std::any_of(items.cbegin(), items.cend(),
                       [](const Item& item) { return item.trashPath.has_value(); });
}

QString rawValue(RemovalReport::Outcome outcome) {
    return outcome == RemovalReport::Outcome::removed ? QStringLiteral("removed")
                                                      : QStringLiteral("failed");
}

size_t qHash(const RemovalReport::Item& item, size_t seed) {
    return qHashMulti(seed, item.url, item.size, item.category, int(item.outcome), item.reason,
                      pathOf(item.trashPath));
}

size_t qHash(const RemovalReport::Failure& failure, size_t seed) {
    return qHashMulti(seed, failure.url, failure.reason);
}

size_t qHash(const RemovalReport& report, size_t seed) {
    return qHashMulti(seed, report.items, report.freedBytes, report.stopped, report.forcedToQuit,
                      report.installer ? qHash(*report.installer) : 0, report.journalID,
                      report.journalError);
}
