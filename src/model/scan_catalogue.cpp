#include "model/scan_catalogue.h"

#include "base/parallel.h"
#include "scan/leftover_scanner.h"

namespace {

struct CatalogueIdentities {
    QList<AppIdentity> identities; // with the helpers of each bundle
    QList<AppIdentity> asOthers;
};

CatalogueIdentities identitiesOf(const QList<AppInfo>& listed) {
    CatalogueIdentities result;
    // Reading every bundle for its helpers is most of the work before the pass.
    result.identities.resize(listed.size());
    AppIdentity* const identityOf = result.identities.data();
    Parallel::forEachIndex(listed.size(), [&](qsizetype index) {
        identityOf[index] = identityWithHelpers(listed[index]);
    });
    result.asOthers.reserve(listed.size());
    for (const AppInfo& app : listed)
        result.asOthers.append(app.identity({}));
    return result;
}

QList<AppScan> appScans(const QList<AppIdentity>& identities, QList<QList<Leftover>> items) {
    QList<AppScan> scans;
    scans.reserve(identities.size());
    for (qsizetype index = 0; index < identities.size(); ++index)
        scans.append({identities[index], std::move(items[index])});
    return scans;
}

} // namespace

QList<AppScan> scanCatalogue(const QList<AppInfo>& listed, const Places& places, bool computeSizes,
                             LeftoverSearch search) {
    const CatalogueIdentities apps = identitiesOf(listed);
    const LeftoverScanner scanner(places);
    return appScans(apps.identities,
                    scanner.scanAll(apps.identities, apps.asOthers,
                                    {.includeBundle = true,
                                     .computeSizes = computeSizes,
                                     .search = search}));
}

CatalogueScan scanCatalogueWithUnclaimed(const QList<AppInfo>& listed, const Places& places,
                                         bool computeSizes) {
    const CatalogueIdentities apps = identitiesOf(listed);
    const LeftoverScanner scanner(places);
    // Claimed means claimed by any rule, the deeper ones included.
    CatalogueFinds finds = scanner.scanAllWithUnclaimed(
        apps.identities, apps.asOthers,
        {.includeBundle = true, .computeSizes = computeSizes, .search = LeftoverSearch::withRelated});
    return {appScans(apps.identities, std::move(finds.perApp)), std::move(finds.unclaimed)};
}
