/*
 * Scans the whole list in one pass: it builds the identities with helpers in parallel, those
 * without helpers for comparison, and then pairs the results by index. The scan at an index
 * belongs to the application at that index of `listed`, which `scanSeveralApps` relies on.
 */
#include "model/scan_catalogue.h"

#include "base/parallel.h"
#include "scan/leftover_scanner.h"

QList<AppScan> scanCatalogue(const QList<AppInfo>& listed, const Places& places, bool computeSizes,
                             LeftoverSearch search) {
    // Reading every bundle for its helpers is most of the work before the pass.
    QList<AppIdentity> identities(listed.size());
    // Taken once before the workers start: non-const access through the `QList` itself could
    // detach it while others write.
    AppIdentity* const identityOf = identities.data();
    Parallel::forEachIndex(listed.size(), [&](qsizetype index) {
        identityOf[index] = identityWithHelpers(listed[index]);
    });
    QList<AppIdentity> asOthers;
    asOthers.reserve(listed.size());
    for (const AppInfo& app : listed)
        asOthers.append(app.identity({}));
    const LeftoverScanner scanner(places);
    QList<QList<Leftover>> items =
        scanner.scanAll(identities, asOthers,
                        {.includeBundle = true, .computeSizes = computeSizes, .search = search});
    QList<AppScan> scans;
    scans.reserve(listed.size());
    for (qsizetype index = 0; index < listed.size(); ++index)
        scans.append({identities[index], std::move(items[index])});
    return scans;
}
