#include "scan/candidate_index.h"

#include "scan/related_rules.h"

#include <algorithm>

namespace {

// A core that is also another needle of the application counts wherever it stands.
bool isNeededWhole(const QString& core, const RelatedIdentity& related) {
    return related.squashedNames.contains(core) || related.helperBundleIDs.contains(core) ||
           core == related.executableName || core == related.bundleID;
}

} // namespace

CandidateIndex::CandidateIndex(const QList<AppIdentity>& folded,
                               const QList<RelatedIdentity>& related) {
    for (qsizetype app = 0; app < folded.size(); ++app) {
        const AppIdentity& identity = folded[app];
        m_ownNeedles.add(identity.bundleID.value_or(QString()), app);
        m_ownNeedles.add(identity.executableName.value_or(QString()), app);
        for (const QString& helper : identity.helperBundleIDs)
            m_ownNeedles.add(helper, app);
        for (const QString& name : identity.names)
            m_ownNeedles.add(name, app);
        if (!identity.bundlePath.isEmpty())
            m_bundles[identity.bundlePath].append(app);
        if (!related.isEmpty())
            addRelated(related[app], app);
    }
}

// The related identity's needles, made narrower where the rules allow: the vendor's own
// identifier and name, which every product of the vendor shares, are left to the vendor's
// entry, and a name's core counts only where a name begins with it ("sample" for "Sample App
// 0274" names no other product in "com.sample.app0275"), as the one rule that reads it asks.
void CandidateIndex::addRelated(const RelatedIdentity& related, qsizetype app) {
    for (const QString& needle : related.needles) {
        const bool isCore = related.nameCores.contains(needle);
        if (isCore && !isNeededWhole(needle, related))
            m_ownNeedles.add(needle, app, NeedleTable::Place::atStart);
        else if (isCore || (needle != related.vendorPrefix && needle != related.vendorWord))
            m_ownNeedles.add(needle, app);
    }
    // The rules read the identifier without its version only as a whole identifier: every
    // "com.sample.appNNNN" of a vendor would hold "com.sample.app" otherwise.
    if (!related.bareBundleID.isEmpty()) {
        m_ownNeedles.add(related.bareBundleID + u'.', app);
        m_ownNeedles.add(related.bareBundleID, app, NeedleTable::Place::atEnd);
    }
    if (!related.vendorPrefix.isEmpty()) {
        // What the vendor rules claim for this product alone names it after the prefix.
        for (const QString& word : related.productWords)
            m_ownNeedles.add(related.vendorPrefix + u'.' + word, app);
        // ... and the vendor's identifier without its domain, before a word of the product.
        for (const QString& word : related.productWords + related.identifierWords)
            m_ownNeedles.add(related.vendorWord + u'.' + word, app);
    }
    // A vendor that is the product claims whatever holds its word, identifiers included; the
    // vendor's entry would leave all but its own groups and parts to others.
    if (related.vendorIsProduct)
        m_ownNeedles.add(related.vendorProduct, app);
    if (!related.versionedPrefix.isEmpty())
        m_ownNeedles.add(related.versionedPrefix, app);
    for (const QString& word : related.identifierWords)
        m_identifierWords[word].append(app);
    if (related.vendorPrefix.isEmpty() && related.vendorWord.isEmpty())
        return;
    const auto known = std::find_if(m_vendors.begin(), m_vendors.end(), [&](const Vendor& vendor) {
        return vendor.prefix == related.vendorPrefix && vendor.word == related.vendorWord;
    });
    if (known != m_vendors.end()) {
        known->apps.append(app);
        return;
    }
    m_vendorNeedles.add(related.vendorPrefix, m_vendors.size());
    m_vendorNeedles.add(related.vendorWord, m_vendors.size());
    m_vendors.append({related.vendorPrefix, related.vendorWord, {app}});
}

void CandidateIndex::collect(QStringView text, std::vector<qsizetype>& apps) const {
    m_ownNeedles.forEachIn(text, [&](qsizetype app) { apps.push_back(app); });
    std::vector<qsizetype> vendors;
    m_vendorNeedles.forEachIn(text, [&](qsizetype vendor) { vendors.push_back(vendor); });
    std::sort(vendors.begin(), vendors.end());
    vendors.erase(std::unique(vendors.begin(), vendors.end()), vendors.end());
    for (const qsizetype index : vendors) {
        const Vendor& vendor = m_vendors[index];
        if (RelatedRules::isVendorWide(text, vendor.prefix, vendor.word))
            apps.insert(apps.end(), vendor.apps.begin(), vendor.apps.end());
    }
}

bool CandidateIndex::collectByIdentifierWord(const QString& word,
                                             std::vector<qsizetype>& apps) const {
    const auto found = m_identifierWords.constFind(word);
    if (found == m_identifierWords.constEnd())
        return false;
    apps.insert(apps.end(), found->begin(), found->end());
    return true;
}

void CandidateIndex::collectByProgram(const QString& program, std::vector<qsizetype>& apps) const {
    for (qsizetype slash = program.indexOf(u'/', 1); slash > 0;
         slash = program.indexOf(u'/', slash + 1)) {
        const auto found = m_bundles.constFind(program.first(slash));
        if (found != m_bundles.constEnd())
            apps.insert(apps.end(), found->begin(), found->end());
    }
}
