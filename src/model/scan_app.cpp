#include "model/scan_app.h"

#include "catalogue/app_discovery.h"
#include "scan/leftover_scanner.h"

namespace {

// Bounds the search inside very large bundles.
constexpr int helperBundleLimit = 80;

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
    return {identity, scanner.scan(identity, otherIdentities, options)};
}
