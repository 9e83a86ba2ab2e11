#pragma once

#include "base/file_path.h"
#include "base/optional_hash.h"
#include "catalogue/app_identity.h"

#include <QList>
#include <QString>

#include <optional>

// One application bundle as found in an Applications folder or dropped on the window.
struct AppInfo {
    FilePath url;
    QString name; // the bundle's file name without its extension
    std::optional<QString> bundleID;
    std::optional<QString> version;
    std::optional<QString> executableName;
    QList<QString> allNames;
    bool isProtected = false;

    QString id() const { return url.path(); }
    AppIdentity identity(const QList<QString>& helperBundleIDs) const;

    friend bool operator==(const AppInfo&, const AppInfo&) = default;
};

size_t qHash(const AppInfo& app, size_t seed = 0);
