#include "catalogue/app_info.h"

#include "base/text.h"

#include <algorithm>

namespace {

std::optional<QString> lowercased(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    return Text::lowercased(*text);
}

} // namespace

QString rawValue(AppKind kind) {
    switch (kind) {
    case AppKind::bundle:
        return QStringLiteral("bundle");
    case AppKind::package:
        return QStringLiteral("package");
    case AppKind::flatpak:
        return QStringLiteral("flatpak");
    case AppKind::snap:
        return QStringLiteral("snap");
    case AppKind::appImage:
        return QStringLiteral("appImage");
    case AppKind::desktopEntry:
        return QStringLiteral("desktopEntry");
    }
    return {};
}

AppIdentity AppInfo::identity(const QList<QString>& helperBundleIDs) const {
    AppIdentity identity;
    identity.displayName = name;
    identity.bundleID = lowercased(bundleID);
    for (const QString& helper : helperBundleIDs)
        identity.helperBundleIDs.append(Text::lowercased(helper));
    for (const QString& each : allNames) {
        const QString lower = Text::lowercased(each);
        if (!identity.names.contains(lower))
            identity.names.append(lower);
    }
    Text::sortByCodePoint(identity.names,
                          [](const QString& name) -> const QString& { return name; });
    identity.executableName = lowercased(executableName);
    identity.bundlePath = url.standardised().path();
    return identity;
}

size_t qHash(const AppInfo& app, size_t seed) {
    return qHashMulti(seed, app.url, app.name, app.bundleID, app.version, app.executableName,
                      app.allNames, app.isProtected, static_cast<int>(app.kind),
                      app.desktopFile ? std::optional(app.desktopFile->path()) : std::nullopt,
                      app.packageName, app.installation);
}
