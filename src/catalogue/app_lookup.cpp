#include "catalogue/app_lookup.h"

#include "catalogue/app_discovery.h"

namespace {

const QString desktopSuffix = QStringLiteral(".desktop");

FilePath absoluteTo(const FilePath& workingFolder, const QString& path) {
    if (path.startsWith(u'/'))
        return FilePath(path).standardised();
    return workingFolder.appending(path).standardised();
}

bool sameIdentifier(const std::optional<QString>& identifier, QStringView words) {
    return identifier && identifier->compare(words, Qt::CaseInsensitive) == 0;
}

// A desktop file id is written with ".desktop" as often as without; a bundle identifier
// never ends in it, so the suffix can be dropped before either is compared.
bool isIdentifiedAs(const AppInfo& app, const QString& words) {
    QStringView bare(words);
    if (bare.endsWith(desktopSuffix, Qt::CaseInsensitive) && bare.size() > desktopSuffix.size())
        bare.chop(desktopSuffix.size());
    for (QStringView form : {QStringView(words), bare}) {
        if (sameIdentifier(app.bundleID, form) || sameIdentifier(app.desktopFileID, form) ||
            sameIdentifier(app.packageName, form))
            return true;
    }
    return false;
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

std::variant<AppInfo, QString> bundleAt(const FilePath& path, const QString& words,
                                        const std::optional<QString>& ownBundleID) {
    const std::optional<AppInfo> app = AppDiscovery::info(path);
    if (!app)
        return QStringLiteral("%1 is no application bundle").arg(words);
    if (!isListable(*app, ownBundleID))
        return QStringLiteral("%1 belongs to the system or to Ornivex and is never scanned")
            .arg(words);
    return *app;
}

QString severalMessage(const QString& words, const QList<AppInfo>& named) {
    QString message = QStringLiteral("\"%1\" names %2 applications; give the path of one:")
                          .arg(words)
                          .arg(named.size());
    for (const AppInfo& app : named)
        message += QStringLiteral("\n  %1  %2").arg(app.url.path(), identifierOrNone(app));
    return message;
}

} // namespace

bool isListable(const AppInfo& app, const std::optional<QString>& ownBundleID) {
    return !app.isProtected && app.bundleID != ownBundleID;
}

std::variant<AppInfo, QString> lookUpApp(const QString& words, const QList<AppInfo>& listed,
                                         const std::optional<QString>& ownBundleID,
                                         const FilePath& workingFolder) {
    if (words.contains(u'/')) {
        // A desktop application is also known by its own file (the AppImage, the Flatpak's
        // deployment) and by its entry, which is what a file manager would drag.
        const FilePath path = absoluteTo(workingFolder, words);
        for (const AppInfo& app : listed) {
            if (app.kind != AppKind::bundle && (app.url == path || app.desktopFile == path))
                return app;
        }
        return bundleAt(path, words, ownBundleID);
    }
    if (words.endsWith(u".app", Qt::CaseInsensitive))
        return bundleAt(absoluteTo(workingFolder, words), words, ownBundleID);
    // A name two applications share names neither: taking the first in list order would act
    // on an application the user may not have meant.
    QList<AppInfo> named =
        listedWhere(listed, [&](const AppInfo& app) { return app.name == words; });
    if (named.isEmpty())
        named = listedWhere(listed, [&](const AppInfo& app) { return isIdentifiedAs(app, words); });
    // Last, since it is the loosest: a name typed in lower case, as a Linux user types the
    // names of programs, should not take an application away from the one whose identifier
    // was given.
    if (named.isEmpty())
        named = listedWhere(listed, [&](const AppInfo& app) {
            return app.name.compare(words, Qt::CaseInsensitive) == 0;
        });
    if (named.size() == 1)
        return named.first();
    if (named.isEmpty())
        return QStringLiteral("no listed application is named or identified as \"%1\"").arg(words);
    return severalMessage(words, named);
}
