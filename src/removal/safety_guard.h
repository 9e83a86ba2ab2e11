#pragma once

#include "base/file_path.h"
#include "catalogue/scan_location.h"
#include "catalogue/shared_entries.h"
#include "places/places.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The last check before anything is moved or deleted: a path must be plain, must not be one
// of the places that are never removable, and must lie where the leftover search reports
// items (application bundles excepted). Pure string rules; it never reads the disk.
class SafetyGuard {
public:
    explicit SafetyGuard(const Places& places);

    const FilePath& home() const { return m_places.home; }
    const FilePath& root() const { return m_places.root; }
    const QList<ScanLocation>& locations() const { return m_locations; }

    // The rule that refuses `url`, in a short lowercase phrase, or nothing when it may go.
    std::optional<QString> refusal(const FilePath& url) const;
    bool isRemovable(const FilePath& url) const { return !refusal(url); }

    // The index in `locations` of the first location that holds the standardised `url` at
    // a depth the search reports, whatever the other rules say.
    std::optional<qsizetype> acceptingLocation(const FilePath& url) const;

    const Places& places() const { return m_places; }

    // Application bundles (extension "app", any letter case) follow their own rule.
    static bool isApplicationBundle(const FilePath& url);
    // So do AppImages in the Linux layout (extension "AppImage", any letter case).
    static bool isAppImage(const FilePath& url);
    // A path and its other spelling through the /private aliases (/var, /tmp, /etc).
    static QStringList equivalentPaths(const QString& path);
private:
    // The names below the first of `folders` (each ending in a slash) that holds `path`, or
    // nothing when none does.
    static std::optional<QStringList> componentsBelow(const QString& path,
                                                      const QStringList& folders);
    std::optional<QString> placeRefusal(const FilePath& standardised) const;
    std::optional<QString> desktopRefusal(const FilePath& standardised) const;

    Places m_places;
    QList<ScanLocation> m_locations;
    // Each location's folder in its spellings, and the same with a slash after it: the guard
    // vets every item of a crowded disk, so they are spelled out once, not for each item.
    QList<QStringList> m_spellings;
    QList<QStringList> m_folders;
    QList<SharedEntry> m_shared;
};
