#include "model/app_selection.h"

#include "catalogue/app_discovery.h"
#include "model/load_app_list.h"

namespace {

bool looksLikeBundlePath(const QString& argument) {
    return argument.contains(u'/') || argument.endsWith(u".app", Qt::CaseInsensitive);
}

FilePath absoluteTo(const FilePath& workingFolder, const QString& path) {
    if (path.startsWith(u'/'))
        return FilePath(path).standardised();
    return workingFolder.appending(path).standardised();
}

template <typename Predicate>
QList<AppInfo> listedWhere(const QList<AppInfo>& listed, Predicate matches) {
    QList<AppInfo> found;
    for (const AppInfo& app : listed) {
        if (matches(app))
            found.append(app);
    }
    return found;
}

} // namespace

std::variant<AppInfo, QString> resolveAppArgument(const QString& argument,
                                                  const QList<AppInfo>& listed,
                                                  const std::optional<QString>& ownBundleID,
                                                  const FilePath& workingFolder) {
    // A desktop's application is also known by its identifier (the desktop file id, with or
    // without ".desktop", the Flatpak id, the snap's name) and by its own file or entry.
    const FilePath asPath = absoluteTo(workingFolder, argument);
    for (const AppInfo& app : listed) {
        if (app.kind == AppKind::bundle)
            continue;
        const bool isOwnFile = argument.contains(u'/') &&
                               (app.url == asPath || app.desktopFile == asPath);
        if (isOwnFile)
            return app;
    }
    if (looksLikeBundlePath(argument)) {
        const auto app = AppDiscovery::info(absoluteTo(workingFolder, argument));
        if (!app)
            return QStringLiteral("%1 is no application bundle").arg(argument);
        if (!isListable(*app, ownBundleID))
            return QStringLiteral("%1 belongs to the system or to Ornivex and is never scanned")
                .arg(argument);
        return *app;
    }
    // A name two bundles share names neither: taking the first in list order would act on
    // an application the user may not have meant.
    QList<AppInfo> named =
        listedWhere(listed, [&](const AppInfo& app) { return app.name == argument; });
    if (named.isEmpty())
        named = listedWhere(listed, [&](const AppInfo& app) {
            return app.bundleID && app.bundleID->compare(argument, Qt::CaseInsensitive) == 0;
        });
    if (named.size() == 1)
        return named.first();
    if (named.isEmpty())
        return QStringLiteral("no listed application is named or identified as \"%1\"")
            .arg(argument);
    QString message = QStringLiteral("\"%1\" names %2 applications; give the path of one:")
                          .arg(argument)
                          .arg(named.size());
    for (const AppInfo& app : std::as_const(named))
        message += QStringLiteral("\n  %1  %2")
                       .arg(app.url.path(),
                            app.bundleID.value_or(QStringLiteral("(no bundle identifier)")));
    return message;
}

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
