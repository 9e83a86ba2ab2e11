#include "model/scan_app.h"

#include "catalogue/app_discovery.h"
#include "scan/leftover_scanner.h"

namespace {

// Bounds the search inside very large bundles.
constexpr int helperBundleLimit = 80;

// A bundle and an AppImage are files of their own that the removal takes with the leftovers;
// what a package, Flatpak or snap installed is its installer's to remove, and a desktop entry
// a user made is found among the menu entries.
bool removesOwnFile(const AppInfo& app) {
    return app.kind == AppKind::bundle || app.kind == AppKind::appImage;
}

} // namespace

AppIdentity identityWithHelpers(const AppInfo& app) {
    return app.identity(AppDiscovery::helperBundleIDs(app, helperBundleLimit));
}

AppScan scanApp(const AppInfo& selected, const QList<AppInfo>& others, const Places& places,
                const ScanOptions& options) {
    const AppIdentity identity = identityWithHelpers(selected);
    const LeftoverScanner scanner(places);
    QList<AppIdentity> otherIdentities;
    otherIdentities.reserve(others.size());
    for (const AppInfo& other : others)
        otherIdentities.append(other.identity({}));
    ScanOptions scanOptions = options;
    scanOptions.includeBundle = options.includeBundle && removesOwnFile(selected);
    return {identity, scanner.scan(identity, otherIdentities, scanOptions)};
}
