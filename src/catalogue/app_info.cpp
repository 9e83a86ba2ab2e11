/*
 * Reduces an installed application to an identity with lower-cased names and identifiers, hashes
 * the whole record, and words its identifier for messages. The display name and the bundle path
 * keep their letter case.
 */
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

AppIdentity AppInfo::identity(const QList<QString>& helperBundleIDs) const {
    AppIdentity identity;
    identity.displayName = name;
    identity.bundleID = lowercased(bundleID);
    for (const QString& helper : helperBundleIDs)
        identity.helperBundleIDs.append(Text::lowercased(helper));
    // Names that differ only in letter case become one: "Firefox" and "firefox" leave a single
    // "firefox".
    for (const QString& each : allNames) {
        const QString lower = Text::lowercased(each);
        if (!identity.names.contains(lower))
            identity.names.append(lower);
    }
    // Sorting makes the names independent of the order they were collected in; the helper
    // identifiers keep the order given.
    Text::sortByCodePoint(identity.names,
                          [](const QString& name) -> const QString& { return name; });
    identity.executableName = lowercased(executableName);
    identity.bundlePath = url.standardised().path();
    return identity;
}

// Takes in every field that the defaulted operator== compares, with the hash of -1 standing for an
// absent desktop entry.
size_t qHash(const AppInfo& app, size_t seed) {
    const size_t desktopFile = app.desktopFile ? qHash(*app.desktopFile) : qHash(-1);
    return qHashMulti(seed, app.url, app.name, app.bundleID, app.version, app.executableName,
                      app.allNames, app.isProtected, app.kind, desktopFile, app.desktopFileID,
                      app.packageName, app.installation);
}

QString identifierOrNone(const AppInfo& app) {
    if (app.bundleID)
        return *app.bundleID;
    return app.kind == AppKind::bundle ? QStringLiteral("(no bundle identifier)")
                                       : QStringLiteral("(no id)");
}
