/*
 * Splits one removal report into a share per application. The groups are laid out first, in the
 * order of `apps`, and each item is then appended to the group its owner's id leads to.
 */
#include "model/report_by_app.h"

#include <algorithm>

qsizetype AppReport::removedCount() const {
    return std::count_if(items.begin(), items.end(),
                         [](const RemovalReport::Item& item) { return item.isRemoved(); });
}

QList<RemovalReport::Failure> AppReport::failed() const {
    QList<RemovalReport::Failure> failures;
    for (const RemovalReport::Item& item : items) {
        if (!item.isRemoved())
            failures.append({item.url, item.reason});
    }
    return failures;
}

QList<AppReport> reportByApplication(const QList<AppInfo>& apps, const RemovalReport& report,
                                     const QHash<QString, QString>& ownerOf) {
    QList<AppReport> groups;
    // Holds positions, not pointers, as appending to `groups` may move its elements.
    QHash<QString, qsizetype> groupOf;
    for (const AppInfo& app : apps) {
        groupOf.insert(app.id(), groups.size());
        groups.append({app, report.installerOf(app.id()), {}});
    }
    // The fallback to group 0 below needs at least one group.
    if (groups.isEmpty())
        return groups;
    for (const RemovalReport::Item& item : report.items) {
        // An owner that is not among `apps` also ends in group 0, so no item is lost from the
        // report.
        const qsizetype group = groupOf.value(ownerOf.value(item.id()), 0);
        groups[group].items.append(item);
    }
    return groups;
}
