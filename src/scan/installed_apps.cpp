#include "scan/installed_apps.h"

#include "scan/compared_apps.h"
#include "scan/related_identity.h"
#include "scan/related_rules.h"

#include <algorithm>
#include <vector>

namespace {

// A needle of two or three letters ("c3" of cx.c3.theunarchiver) turns up inside host
// identifiers and hashes, and would hide every gone application's file that holds one.
constexpr qsizetype shortestDistinctNeedle = 4;

} // namespace

InstalledApps::InstalledApps(const QList<AppIdentity>& installed) {
    for (const AppIdentity& identity : installed) {
        const RelatedIdentity app = relatedIdentity(foldedIdentity(identity));
        for (const QString& needle : app.needles) {
            if (needle.size() >= shortestDistinctNeedle)
                m_needles.add(needle, 0);
        }
        if (!app.vendorPrefix.isEmpty())
            m_vendorPrefixes.insert(app.vendorPrefix);
        // The vendor rules need the prefix or the word in the name; without either they hold
        // for nothing.
        if (app.vendorPrefix.isEmpty() && app.vendorWord.isEmpty())
            continue;
        const bool known = std::any_of(m_vendors.begin(), m_vendors.end(), [&](const Vendor& v) {
            return v.prefix == app.vendorPrefix && v.word == app.vendorWord;
        });
        if (known)
            continue;
        m_vendorNeedles.add(app.vendorPrefix, m_vendors.size());
        m_vendorNeedles.add(app.vendorWord, m_vendors.size());
        m_vendors.append({app.vendorPrefix, app.vendorWord});
    }
}

bool InstalledApps::couldOwn(QStringView folded, QStringView identifier) const {
    return isOfInstalledVendor(identifier) || isVendorWide(folded) || holdsNeedle(folded);
}

// The identifier, or any of its leading components, is an installed vendor's prefix.
bool InstalledApps::isOfInstalledVendor(QStringView identifier) const {
    if (identifier.isEmpty() || m_vendorPrefixes.isEmpty())
        return false;
    for (qsizetype dot = identifier.indexOf(u'.'); dot > 0;
         dot = identifier.indexOf(u'.', dot + 1)) {
        if (m_vendorPrefixes.contains(identifier.first(dot).toString()))
            return true;
    }
    return m_vendorPrefixes.contains(identifier.toString());
}

bool InstalledApps::isVendorWide(QStringView folded) const {
    std::vector<qsizetype> candidates;
    m_vendorNeedles.forEachIn(folded, [&](qsizetype vendor) { candidates.push_back(vendor); });
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return std::any_of(candidates.begin(), candidates.end(), [&](qsizetype index) {
        const Vendor& vendor = m_vendors[index];
        return RelatedRules::isVendorWide(folded, vendor.prefix, vendor.word);
    });
}

bool InstalledApps::holdsNeedle(QStringView folded) const {
    bool found = false;
    m_needles.forEachIn(folded, [&](qsizetype) { found = true; });
    return found;
}
