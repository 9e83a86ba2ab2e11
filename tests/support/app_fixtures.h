#pragma once

#include "catalogue/app_info.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// An Info.plist dictionary that declares only a bundle identifier.
inline QVariantMap identified(const QString& identifier) {
    return {{QStringLiteral("CFBundleIdentifier"), identifier}};
}

inline QStringList namesOf(const QList<AppInfo>& apps) {
    QStringList names;
    for (const AppInfo& app : apps)
        names.append(app.name);
    return names;
}
