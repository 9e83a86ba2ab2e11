#include "model/app_selection.h"

QList<AppInfo> otherApps(const QList<AppInfo>& listed, const AppInfo& selected) {
    QList<AppInfo> others;
    others.reserve(listed.size());
    for (const AppInfo& app : listed) {
        if (app.id() != selected.id())
            others.append(app);
    }
    return others;
}

QSet<QString> recommendedIDs(const QList<Leftover>& items) {
    QSet<QString> ids;
    for (const Leftover& item : items) {
        if (item.isRecommended())
            ids.insert(item.id());
    }
    return ids;
}

QSet<QString> allIDs(const QList<Leftover>& items) {
    QSet<QString> ids;
    for (const Leftover& item : items)
        ids.insert(item.id());
    return ids;
}

QSet<QString> checksAfterRescan(const QList<Leftover>& items, const EarlierChecks& earlier) {
    QSet<QString> ids;
    for (const Leftover& item : items) {
        const bool wasFound = earlier.itemIDs.contains(item.id());
        if (wasFound ? earlier.checked.contains(item.id()) : item.isRecommended())
            ids.insert(item.id());
    }
    return ids;
}

QList<Leftover> itemsWithIDs(const QList<Leftover>& items, const QSet<QString>& ids) {
    QList<Leftover> chosen;
    for (const Leftover& item : items) {
        if (ids.contains(item.id()))
            chosen.append(item);
    }
    return chosen;
}

qint64 totalSize(const QList<Leftover>& items) {
    qint64 size = 0;
    for (const Leftover& item : items)
        size += item.size;
    return size;
}

namespace {

// Line breaks stay: only what a search field pads a word with is dropped.
QStringView trimmedOfSpacesAndTabs(QStringView text) {
    const auto isPadding = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && isPadding(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isPadding(text.back()))
        text.chop(1);
    return text;
}

} // namespace

QList<AppInfo> appsMatching(const QList<AppInfo>& apps, const QString& search) {
    const QStringView text = trimmedOfSpacesAndTabs(search);
    if (text.isEmpty())
        return apps;
    QList<AppInfo> matching;
    for (const AppInfo& app : apps) {
        if (app.name.contains(text, Qt::CaseInsensitive) ||
            (app.bundleID && app.bundleID->contains(text, Qt::CaseInsensitive)))
            matching.append(app);
    }
    return matching;
}
