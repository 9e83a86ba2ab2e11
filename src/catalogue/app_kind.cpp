/*
 * Gives each kind of application its enumerator's key and its English title.
 */
#include "catalogue/app_kind.h"

#include "base/enum_key.h"

QString rawValue(AppKind kind) {
    return enumKey(kind);
}

QString title(AppKind kind) {
    switch (kind) {
    case AppKind::bundle:
        return QStringLiteral("Application bundle");
    case AppKind::package:
        return QStringLiteral("Package");
    case AppKind::flatpak:
        return QStringLiteral("Flatpak");
    case AppKind::snap:
        return QStringLiteral("Snap");
    case AppKind::appImage:
        return QStringLiteral("AppImage");
    case AppKind::desktopEntry:
        return QStringLiteral("Desktop entry");
    }
    // The switch has no default and every case returns, so a new enumerator needs a case here:
    // running on to this point is undefined behaviour.
    Q_UNREACHABLE();
}
