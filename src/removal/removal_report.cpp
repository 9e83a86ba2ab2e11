/*
 * Answers questions about a finished or growing removal report from its item and installer lists,
 * and hashes the report and its parts. Nothing is cached: each answer is read from the lists as
 * they stand, so it follows whatever was appended last. The hashes must take in only what the
 * defaulted equality compares, or equal values could hash differently.
 */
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
    // Tests the path, not the outcome, since an item can count as removed without lying in the
    // Trash.
    return std::any_of(items.cbegin(), items.cend(),
                       [](const Item& item) { return item.trashPath.has_value(); });
}

std::optional<InstallerStep> RemovalReport::installer() const {
    // `last` needs a non-empty list, so emptiness is checked first.
    return installers.isEmpty() ? std::nullopt : std::optional(installers.last().step);
}

std::optional<InstallerStep> RemovalReport::installerOf(const QString& appID) const {
    // Should an id occur twice, the earliest run answers.
    const auto run = std::find_if(installers.cbegin(), installers.cend(),
                                  [&](const InstallerRun& each) { return each.appID == appID; });
    return run == installers.cend() ? std::nullopt : std::optional(run->step);
}

QString rawValue(RemovalReport::Outcome outcome) {
    return outcome == RemovalReport::Outcome::removed ? QStringLiteral("removed")
                                                      : QStringLiteral("failed");
}

size_t qHash(const RemovalReport::Item& item, size_t seed) {
    // `identity` is left out, so items that differ only in it share a hash and equality tells them
    // apart.
    return qHashMulti(seed, item.url, item.size, item.category, int(item.outcome), item.reason,
                      pathOf(item.trashPath));
}

size_t qHash(const RemovalReport::Failure& failure, size_t seed) {
    return qHashMulti(seed, failure.url, failure.reason);
}

size_t qHash(const RemovalReport::InstallerRun& run, size_t seed) {
    return qHashMulti(seed, run.appID, run.step);
}

size_t qHash(const RemovalReport& report, size_t seed) {
    return qHashMulti(seed, report.items, report.freedBytes, report.stopped, report.forcedToQuit,
                      report.installers, report.journalID,
                      report.journalError);
}
