/*
 * Derives from an application's folded identity the further spellings its files may go by: vendor,
 * product, shortened names and parts of the identifier. `relatedIdentity` fills one structure in a
 * fixed sequence, because later helpers read fields that earlier steps set, and the search needles
 * come last since they gather those results. What cannot be derived stays empty, and helpers that
 * need a vendor prefix give nothing without one. The word lists are lower case and looked up by
 * exact equality, so names and identifiers must arrive folded.
 */
#include "scan/related_identity.h"

#include "scan/matcher.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Second components that name where a project is hosted or what it is built with, not who
// makes it: the vendor is the component after them.
const QSet<QString>& hostWords() {
    static const QSet<QString> words{"github",      "gitlab",     "bitbucket",
                                     "sourceforge", "googlecode", "electron"};
    return words;
}

// Words that name the same product for another platform or in its marketing form; a folder
// named without them is the product's own ("docker" for "docker desktop").
const QSet<QString>& sameProductWords() {
    static const QSet<QString> words{"desktop", "mac", "macos", "osx", "for", "app", "x"};
    return words;
}

// Words that name a separately installed edition: its folders belong to that edition.
const QSet<QString>& siblingEditionWords() {
    static const QSet<QString> words{
        "alpha",        "beta",       "canary",   "dev",       "developer",   "nightly",
        "insider",      "insiders",   "preview",  "community", "ultimate",    "pro",
        "professional", "enterprise", "ce",       "ee",        "edu",         "education",
        "rc",           "lts",        "snapshot", "snapshots", "experimental"};
    return words;
}

// What an identifier's last components say about the build rather than the product.
const QSet<QString>& platformWords() {
    static const QSet<QString> words{"app",         "apps",   "desktop", "client", "mac",
                                     "macos",       "osx",    "main",    "core",   "product",
                                     "application", "stable", "release"};
    return words;
}

// Accepts digits and dots after an optional "v", with a digit at both ends: "v2.1" and "2026"
// pass, "2." and a lone "v" do not. The emptiness check must precede `front()` and `back()`, which
// need at least one character.
bool isVersion(QStringView word) {
    if (word.startsWith(u'v'))
        word = word.sliced(1);
    if (word.isEmpty() || !word.front().isDigit() || !word.back().isDigit())
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit() || c == u'.'; });
}

// "tool2" becomes "tool"; a text of digits alone becomes empty.
QString withoutTrailingDigits(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isDigit())
        --end;
    return text.first(end);
}

// The identifier without a version number stuck to its end: "com.acme.tool2" gives
// "com.acme.tool". "com.acme.2" would leave "com.acme.", which names the vendor and no product, so
// it gives an empty text, as does an identifier without trailing digits.
QString bareIdentifier(const QString& bundleID, const QString& vendor) {
    const QString bare = withoutTrailingDigits(bundleID);
    if (bare == bundleID || bare.endsWith(u'.') || bare.size() <= vendor.size())
        return {};
    return bare;
}

QList<QString> wordsOf(const QString& name) {
    QList<QString> words;
    QString word;
    for (const QChar c : name) {
        if (c == u' ' || c == u'.' || c == u'_' || c == u'-') {
            // Runs of separators add no empty words. The exchange hands over the finished word and
            // leaves `word` empty for the next one.
            if (!word.isEmpty())
                words.append(std::exchange(word, QString()));
        } else {
            word.append(c);
        }
    }
    // The last word has no separator after it, so the loop has not stored it yet.
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// The vendor prefix stands for the identifier and everything the vendor rules look for; the
// cores and squashed names stand for every name rule; helpers for the lists named after them.
QList<QString> needlesOf(const RelatedIdentity& app) {
    // The whole identifier stands in when there is no vendor prefix, as for "com.acme". The
    // vendor's product is searched for only where vendor and product are the same.
    QList<QString> needles{app.vendorPrefix.isEmpty() ? app.bundleID : app.vendorPrefix,
                           app.vendorWord, app.executableName, app.identifierName,
                           app.vendorIsProduct ? app.vendorProduct : QString()};
    // The dots restrict the family word to a whole component inside an identifier: "photon" is
    // found in "com.photon.helper" but not in "com.photonic.helper".
    if (!app.familyWord.isEmpty())
        needles.append(u'.' + app.familyWord + u'.');
    needles += app.helperBundleIDs + app.nameCores + app.squashedNames + app.productNames;
    // Many fields may be empty here, and an empty needle is contained in every name, so it would
    // defeat the search.
    needles.removeAll(QString());
    needles.removeDuplicates();
    return needles;
}

// Spellings without spaces, free of duplicates and of names too weak to use: "docker desktop"
// gives "dockerdesktop" and, from its core, "docker".
QList<QString> productNamesOf(const RelatedIdentity& app) {
    QList<QString> names;
    const auto add = [&](const QString& name) {
        if (Matcher::Folded::isUsableName(name) && !names.contains(name))
            names.append(name);
    };
    for (const QString& squashed : app.squashedNames)
        add(squashed);
    for (const QString& core : app.nameCores)
        add(QString(core).remove(u' '));
    add(QString(app.executableName).remove(u' '));
    return names;
}

// The last component, if it tells something about the product: "com.acme.sketchpad" gives
// "sketchpad". Short, version, platform and edition words are refused, since they recur across
// unrelated products, and so is a repetition of the vendor word.
QString identifierNameOf(const RelatedIdentity& app) {
    if (app.vendorPrefix.isEmpty())
        return {};
    const QString last = app.bundleID.section(u'.', -1);
    if (last.size() < 4 || last == app.vendorWord || isVersion(last) ||
        platformWords().contains(last) || isSiblingEditionWord(last) ||
        !Matcher::Folded::isUsableName(last))
        return {};
    return last;
}

// The first word of the first name that qualifies, not necessarily of the first name. "photon
// studio" gives "photon"; "acme studio" gives nothing, as its first word has fewer than five
// letters, and a name of one word is passed over.
QString familyWordOf(const RelatedIdentity& app) {
    for (const QString& name : app.names) {
        const QList<QString> words = name.split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 2)
            continue;
        const QString& first = words.front();
        if (first.size() >= 5 && first != app.vendorWord && Matcher::Folded::isUsableName(first) &&
            std::all_of(first.begin(), first.end(), [](QChar c) { return c.isLetter(); }))
            return first;
    }
    return {};
}

bool isVendorTheProduct(const RelatedIdentity& app) {
    if (app.vendorPrefix.isEmpty() || !Matcher::Folded::isUsableName(app.vendorWord))
        return false;
    // The extra one skips the dot after the prefix: "com.acme.desktop" leaves "desktop". `split`
    // returns at least one element, so `front()` below is valid.
    const QList<QString> rest = app.bundleID.sliced(app.vendorPrefix.size() + 1).split(u'.');
    const bool onlyPlatformWords = std::all_of(rest.begin(), rest.end(), [](const QString& word) {
        return platformWords().contains(word);
    });
    // A name's core is no evidence here: "sample app 2" has the core of every product of a
    // vendor called sample.
    const QString& product = app.vendorProduct;
    // Any one sign is enough: nothing but platform words after the vendor ("com.acme.desktop"),
    // the vendor repeated ("com.acme.acme"), a name or executable equal to the vendor's product,
    // or a name that is the vendor's domain ("acme.io").
    return onlyPlatformWords || rest.front() == app.vendorWord ||
           app.squashedNames.contains(product) || product == app.executableName ||
           app.names.contains(app.vendorDomain);
}

// The identifier up to a final component made of digits alone, with its dot kept:
// "com.acme.tool.2026" gives "com.acme.tool.", so that another number can follow. "com.acme.tool2"
// gives nothing.
QString versionedPrefixOf(const RelatedIdentity& app) {
    if (app.vendorPrefix.isEmpty())
        return {};
    const qsizetype dot = app.bundleID.lastIndexOf(u'.');
    const QString last = app.bundleID.sliced(dot + 1);
    // The emptiness check is needed because `all_of` holds for an empty text.
    if (last.isEmpty() ||
        !std::all_of(last.begin(), last.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    return app.bundleID.first(dot + 1);
}

} // namespace

bool isSiblingEditionWord(QStringView word) {
    return siblingEditionWords().contains(word.toString());
}

bool isHostWord(QStringView word) {
    return hostWords().contains(word.toString());
}

bool isPlatformWord(QStringView word) {
    return platformWords().contains(word.toString());
}

// Drops affixes that vendors add to a product's name, provided that three characters remain:
// "getacme" gives "acme", while "tryit" stays whole. Each affix is tried once in list order, so
// "acmehqapp" loses both endings but "acmeapphq" only "hq". The result is a guess that
// `relatedIdentity` checks against the real names.
QString vendorProductOf(const QString& vendorWord) {
    static constexpr std::array prefixes{u"get", u"use", u"try"};
    static constexpr std::array suffixes{u"app", u"hq", u"labs", u"inc", u"software"};
    QStringView product = vendorWord;
    for (const char16_t* prefix : prefixes) {
        const QStringView text(prefix);
        if (product.startsWith(text) && product.size() >= text.size() + 3)
            product = product.sliced(text.size());
    }
    for (const char16_t* suffix : suffixes) {
        const QStringView text(suffix);
        if (product.endsWith(text) && product.size() >= text.size() + 3)
            product = product.chopped(text.size());
    }
    return product.toString();
}

// Swaps a prefix of two components: "com.acme" gives "acme.com". A hosted prefix such as
// "com.github.acme" has three and gives nothing, as does an empty one.
QString domainOf(const QString& vendorPrefix) {
    const QList<QString> parts = vendorPrefix.split(u'.');
    if (parts.size() != 2)
        return {};
    return parts[1] + u'.' + parts[0];
}

QString vendorPrefix(const QString& bundleID) {
    const QList<QString> parts = bundleID.split(u'.', Qt::SkipEmptyParts);
    // The vendor takes two components, or three after a host word: "com.github.acme.tool" gives
    // "com.github.acme". At least one component must follow, so "com.acme" and "com.github.acme"
    // give nothing; `isVendorTheProduct` relies on this when it slices past the prefix.
    const qsizetype length = parts.size() > 2 && isHostWord(parts[1]) ? 3 : 2;
    if (parts.size() <= length)
        return {};
    return parts.first(length).join(u'.');
}

QString nameCore(const QString& name) {
    QList<QString> words = name.split(u' ', Qt::SkipEmptyParts);
    // Words go from the end until one says something: "docker for mac" loses "mac", then "for".
    // The first word always stays, so a name is not reduced to nothing.
    while (words.size() > 1 &&
           (isVersion(words.back()) || sameProductWords().contains(words.back())))
        words.removeLast();
    return words.join(u' ');
}

RelatedIdentity relatedIdentity(const AppIdentity& folded) {
    RelatedIdentity related;
    related.displayName = folded.displayName;
    related.bundleID = folded.bundleID.value_or(QString());
    related.helperBundleIDs = folded.helperBundleIDs;
    related.vendorPrefix = vendorPrefix(related.bundleID);
    if (!related.vendorPrefix.isEmpty()) {
        related.vendorWord = related.vendorPrefix.section(u'.', -1);
        related.bareBundleID = bareIdentifier(related.bundleID, related.vendorPrefix);
    }
    // The first component is dropped because it is shared by countless vendors: "com.acme.tool"
    // keeps "acme" and "tool". The deeper search opens a vendor folder by these words.
    related.identifierWords = related.bundleID.split(u'.', Qt::SkipEmptyParts);
    if (!related.identifierWords.isEmpty())
        related.identifierWords.removeFirst();
    related.names = folded.names;
    for (const QString& name : folded.names) {
        for (const QString& word : wordsOf(name)) {
            if (word.size() >= 4 && Matcher::Folded::isUsableName(word) &&
                !related.productWords.contains(word))
                related.productWords.append(word);
        }
        const QString squashed = QString(name).remove(u' ');
        if (!related.squashedNames.contains(squashed))
            related.squashedNames.append(squashed);
        const QString core = nameCore(name);
        if (!related.nameCores.contains(core))
            related.nameCores.append(core);
    }
    related.executableName = folded.executableName.value_or(QString());
    related.productNames = productNamesOf(related);
    related.identifierName = identifierNameOf(related);
    related.familyWord = familyWordOf(related);
    related.vendorDomain = domainOf(related.vendorPrefix);
    // "whatsapp" is no "whats" with "app" after it: the shorter word counts only where the
    // product is called so.
    related.vendorProduct = vendorProductOf(related.vendorWord);
    // The shortened vendor word survives only if a squashed name or the executable confirms it:
    // "getacme" becomes "acme" for an application named "acme", and otherwise stays "getacme".
    if (!related.squashedNames.contains(related.vendorProduct) &&
        related.vendorProduct != related.executableName)
        related.vendorProduct = related.vendorWord;
    // Reads the vendor's product and domain, the squashed names and the executable, so it must
    // follow all of them.
    related.vendorIsProduct = isVendorTheProduct(related);
    related.versionedPrefix = versionedPrefixOf(related);
    // Stays last: a field filled after this call would be missing from the needles.
    related.needles = needlesOf(related);
    return related;
}
