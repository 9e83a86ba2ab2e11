#include "scan/related_identity.h"

#include "scan/matcher.h"

#include <QSet>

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
        "alpha",    "beta",    "canary",    "dev",       "developer", "nightly",      "insider",
        "insiders", "preview", "community", "ultimate",  "pro",       "professional", "enterprise",
        "ce",       "ee",      "edu",       "education", "rc",        "lts",
        "snapshot", "snapshots", "experimental"};
    return words;
}

bool isVersion(QStringView word) {
    if (word.startsWith(u'v'))
        word = word.sliced(1);
    if (word.isEmpty() || !word.front().isDigit() || !word.back().isDigit())
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit() || c == u'.'; });
}

QString withoutTrailingDigits(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isDigit())
        --end;
    return text.first(end);
}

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
            if (!word.isEmpty())
                words.append(std::exchange(word, QString()));
        } else {
            word.append(c);
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// The vendor prefix stands for the identifier and everything the vendor rules look for; the
// cores and squashed names stand for every name rule; helpers for the lists named after them.
QList<QString> needlesOf(const RelatedIdentity& app) {
    QList<QString> needles{app.vendorPrefix.isEmpty() ? app.bundleID : app.vendorPrefix,
                           app.vendorWord, app.executableName};
    needles += app.helperBundleIDs + app.nameCores + app.squashedNames;
    needles.removeAll(QString());
    return needles;
}

} // namespace

bool isSiblingEditionWord(QStringView word) {
    return siblingEditionWords().contains(word.toString());
}

bool isHostWord(QStringView word) {
    return hostWords().contains(word.toString());
}

QString vendorPrefix(const QString& bundleID) {
    const QList<QString> parts = bundleID.split(u'.', Qt::SkipEmptyParts);
    const qsizetype length = parts.size() > 2 && isHostWord(parts[1]) ? 3 : 2;
    if (parts.size() <= length)
        return {};
    return parts.first(length).join(u'.');
}

QString nameCore(const QString& name) {
    QList<QString> words = name.split(u' ', Qt::SkipEmptyParts);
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
    related.needles = needlesOf(related);
    return related;
}
