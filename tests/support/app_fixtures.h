#pragma once

#include "catalogue/app_info.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// An Info.plist dictionary that declares only a bundle identifier.
inline QVariantMap identified(const QString& identifier) {
    return {{QStringLiteral("CFBundleIdentifier"), identifier}};
}

// A record of a bundle at `path`, known by `name` alone.
inline AppInfo namedApp(const QString& path, const QString& name) {
    AppInfo info;
    info.url = FilePath(path);
    info.name = name;
    return info;
}

inline QStringList namesOf(const QList<AppInfo>& apps) {
    QStringList names;
    for (const AppInfo& app : apps)
        names.append(app.name);
    return names;
}
