#include "scan/matcher.h"

#include "base/text.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <optional>

namespace Matcher {

namespace {

// Names too common to say anything about who owns a file.
const QSet<QString>& genericNames() {
    static const QSet<QString> words{
        "app",     "apps",      "application", "helper",      "agent",     "daemon",      "update",
        "updater", "updates",   "install",     "installer",   "uninstall", "uninstaller", "tools",
        "tool",    "data",      "cache",       "caches",      "logs",      "log",         "temp",
        "tmp",     "config",    "settings",    "preferences", "user",      "users",       "shared",
        "library", "system",    "default",     "common",      "plugins",   "extensions",  "support",
        "service", "services",  "launcher",    "apple",       "google",    "microsoft",   "adobe",
        "mozilla", "jetbrains", "electron",
    };
    return words;
}

// What may follow a name after the last full stop.
const QSet<QString>& nameSuffixes() {
    static const QSet<QString> words{"plist", "log",    "savedstate", "binarycookies",
                                     "db",    "sqlite", "lockfile"};
    return words;
}

const QSet<QString>& crashReportExtensions() {
    static const QSet<QString> words{"ips", "crash", "diag", "hang", "spin"};
    return words;
}

// What may follow an identifier of only two components, which is too vague to be searched
// for inside longer names.
const QSet<QString>& bundleIDSuffixes() {
    static const QSet<QString> words{".plist", ".plist.lockfile", ".savedstate", ".binarycookies",
                                     ".bom"};
    return words;
}

// At least two components and none of them empty.
bool hasIdentifierShape(QStringView identifier) {
    return identifier.contains(u'.') && !identifier.startsWith(u'.') &&
           !identifier.endsWith(u'.') && !identifier.contains(u"..");
}

bool isTokenBoundary(char32_t scalar) {
    return scalar != U'-' && scalar != U'_' && !Text::isLetterOrNumber(scalar);
}

// Grapheme segmentation of one file name, so that an occurrence never starts or ends inside
// a character and the neighbours of an occurrence are whole characters.
class Characters {
public:
    explicit Characters(QStringView text)
        : m_text(text), m_finder(QTextBoundaryFinder::Grapheme, text.data(), text.size()) {}

    bool isBoundary(qsizetype index) {
        m_finder.setPosition(index);
        return m_finder.isAtBoundary();
    }
    // The first scalar of the character that ends at `index`, which tells its category even
    // when combining marks follow it.
    char32_t baseBefore(qsizetype index) {
        m_finder.setPosition(index);
        return Text::scalarAt(m_text, m_finder.toPreviousBoundary());
    }
    qsizetype nextBoundary(qsizetype index) {
        m_finder.setPosition(index);
        return m_finder.toNextBoundary();
    }

private:
    QStringView m_text;
    QTextBoundaryFinder m_finder;
};

bool containsAsToken(QStringView fileName, QStringView identifier) {
    std::optional<Characters> characters;
    qsizetype from = 0;
    while (from >= 0) {
        const qsizetype start = fileName.indexOf(identifier, from);
        if (start < 0)
            return false;
        if (!characters)
            characters.emplace(fileName);
        const qsizetype end = start + identifier.size();
        const bool wholeCharacters = characters->isBoundary(start) && characters->isBoundary(end);
        if (wholeCharacters && (start == 0 || isTokenBoundary(characters->baseBefore(start))) &&
            (end == fileName.size() || isTokenBoundary(Text::scalarAt(fileName, end))))
            return true;
        // Resume one character on, so that overlapping occurrences are tried too.
        from = characters->nextBoundary(start);
    }
    return false;
}

bool endsInKnownSuffix(QStringView fileName, QStringView bundleID) {
    return fileName.startsWith(bundleID) &&
           bundleIDSuffixes().contains(fileName.sliced(bundleID.size()).toString());
}

QString folded(const QString& text) {
    return Text::foldedForMatching(text);
}

} // namespace

namespace Folded {

bool isUsableName(QStringView name) {
    const QString owned = name.toString();
    return Text::characterCount(owned) >= 3 && !genericNames().contains(owned);
}

QStringView withoutNameSuffix(QStringView fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || !nameSuffixes().contains(fileName.sliced(dot + 1).toString()))
        return fileName;
    return fileName.first(dot);
}

bool bundleIDMatches(QStringView fileName, QStringView bundleID) {
    if (!hasIdentifierShape(bundleID))
        return false;
    const bool found =
        fileName == bundleID || (bundleID.count(u'.') == 1 ? endsInKnownSuffix(fileName, bundleID)
                                                           : containsAsToken(fileName, bundleID));
    // Counting characters needs segmentation; it decides only once everything else agreed.
    return found && Text::characterCount(bundleID.toString()) >= 5;
}

bool nameMatches(QStringView fileName, QStringView name) {
    if (fileName == name)
        return isUsableName(name);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || fileName.first(dot) != name)
        return false;
    return nameSuffixes().contains(fileName.sliced(dot + 1).toString()) && isUsableName(name);
}

bool crashReportMatches(QStringView fileName, QStringView name) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || !crashReportExtensions().contains(fileName.sliced(dot + 1).toString()))
        return false;
    const qsizetype prefixLength = name.size() + 1;
    if (fileName.size() <= prefixLength || !fileName.startsWith(name))
        return false;
    for (const QChar separator : {u'_', u'-'}) {
        if (fileName[name.size()] == separator &&
            Text::isNumber(Text::scalarAt(fileName, prefixLength)))
            return isUsableName(name);
    }
    return false;
}

} // namespace Folded

bool bundleIDMatches(const QString& fileName, const QString& bundleID) {
    return Folded::bundleIDMatches(folded(fileName), folded(bundleID));
}

bool nameMatches(const QString& fileName, const QString& name) {
    return Folded::nameMatches(folded(fileName), folded(name));
}

bool crashReportMatches(const QString& fileName, const QString& name) {
    return Folded::crashReportMatches(folded(fileName), folded(name));
}

} // namespace Matcher
