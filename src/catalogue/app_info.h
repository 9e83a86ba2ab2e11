#pragma once

#include "base/file_path.h"
#include "base/optional_hash.h"
#include "catalogue/app_identity.h"
#include "catalogue/app_kind.h"

#include <QList>
#include <QString>

#include <optional>

// One installed application: a bundle as found in an Applications folder or dropped on the
// window, or an application of a Linux desktop.
struct AppInfo {
    // The bundle; on Linux the application's own file where it has one: the AppImage, the
    // Flatpak's deployment, the snap's current revision, else its desktop entry.
    FilePath url;
    // The bundle's file name without its extension; on Linux the desktop entry's Name in the
    // user's language.
    QString name;
    // The bundle identifier; on Linux the desktop file id without ".desktop", the Flatpak id
    // or the snap's name.
    std::optional<QString> bundleID;
    std::optional<QString> version;
    std::optional<QString> executableName;
    QList<QString> allNames;
    bool isProtected = false;
    AppKind kind = AppKind::bundle;
    // The application's main desktop entry, and the id the desktop knows it by (its path
    // below an "applications" folder, "/" written as "-", without ".desktop").
    std::optional<FilePath> desktopFile;
    std::optional<QString> desktopFileID;
    // The distribution package that owns the desktop entry.
    std::optional<QString> packageName;
    // Which Flatpak installation holds it: "user" or "system".
    std::optional<QString> installation;

    QString id() const { return url.path(); }
    AppIdentity identity(const QList<QString>& helperBundleIDs) const;

    friend bool operator==(const AppInfo&, const AppInfo&) = default;
};

size_t qHash(const AppInfo& app, size_t seed = 0);

// The identifier, or that there is none, in the words of the application's kind: a desktop's
// application has an id, not a bundle identifier.
QString identifierOrNone(const AppInfo& app);
