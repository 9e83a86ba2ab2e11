#pragma once

#include <QHashFunctions>
#include <QObject>

// The catalogue's enumerations share one meta-object namespace, so that their raw values are
// the enumerators' own names and never a second hand-written table.
namespace Catalogue {
Q_NAMESPACE

// Where a leftover lives; `application` is reserved for the bundle itself.
enum class LeftoverCategory {
    application,
    appSupport,
    caches,
    preferences,
    containers,
    savedState,
    webData,
    logs,
    launchItems,
    receipts,
};
Q_ENUM_NS(LeftoverCategory)

// Why an item was attributed to an application. The kinds after `helper` come from the deeper
// search: each is plausible rather than certain, so none is ever checked by default.
enum class MatchKind {
    bundleID,
    launchTarget,
    name,
    helper,
    vendor,
    identifierVariant,
    nameVariant,
    recentDocuments,
    crashReport,
    browserHost,
    otherEdition,
    otherName,
    appPart,
    otherIdentifier,
    nameInFolder,
};
Q_ENUM_NS(MatchKind)

// What installed an application, and so what removes it: a bundle is an item of the removal
// itself; the others belong to their installer (the distribution's packages, Flatpak, snapd),
// are a single file (an AppImage) or are only a desktop entry a user made.
enum class AppKind {
    bundle,
    package,
    flatpak,
    snap,
    appImage,
    desktopEntry,
};
Q_ENUM_NS(AppKind)

inline size_t qHash(AppKind kind, size_t seed = 0) {
    return ::qHash(int(kind), seed);
}

inline size_t qHash(LeftoverCategory category, size_t seed = 0) {
    return ::qHash(int(category), seed);
}

inline size_t qHash(MatchKind kind, size_t seed = 0) {
    return ::qHash(int(kind), seed);
}

} // namespace Catalogue

using Catalogue::AppKind;
using Catalogue::LeftoverCategory;
using Catalogue::MatchKind;
