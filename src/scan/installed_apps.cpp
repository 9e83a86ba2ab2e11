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
        // The vendor's own identifier and word name every product of the vendor alike: what of
        // the vendor an installed product could own is the vendor rules' to say, and a gone
        // product of a vendor with another still installed is still gone. A vendor that is the
        // product has no other product to leave behind.
        for (const QString& needle : app.needles) {
            const bool namesOnlyTheVendor = needle == app.vendorPrefix || needle == app.vendorWord;
            if (needle.size() >= shortestDistinctNeedle &&
                (app.vendorIsProduct || !namesOnlyTheVendor))
                m_needles.add(needle, needle.size());
        }
        if (app.vendorIsProduct && !app.vendorPrefix.isEmpty())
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

// Where a word of the name begins, or after the call to action a vendor puts before a product
// for its domain ("getcleanshot"): the rules read names by their words and identifiers by their
// components, so "nova" of an installed Nova names nothing in "com.fournova.tower3".
bool InstalledApps::holdsNeedle(QStringView folded) const {
    bool found = false;
    m_needles.forEachEndIn(folded, [&](qsizetype length, qsizetype end) {
        const qsizetype start = end - length;
        qsizetype wordStart = start;
        while (wordStart > 0 && folded[wordStart - 1].isLetterOrNumber())
            --wordStart;
        if (wordStart == start ||
            vendorProductOf(folded.sliced(wordStart, end - wordStart).toString()).size() == length)
            found = true;
    });
    return found;
}
