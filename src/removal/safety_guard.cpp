#include "removal/safety_guard.h"

#include "base/text.h"
#include "catalogue/scan_location.h"
#include "catalogue/shared_entries.h"

#include <algorithm>

namespace {

// Where the operating system keeps its own applications; bundles there are never removed.
constexpr QStringView systemApplicationPrefixes[] = {u"/System/", u"/Library/Apple/", u"/usr/",
                                                     u"/bin/",    u"/sbin/",          u"/private/"};

// The firmlinked folders that are reachable both directly and below /private.
constexpr QStringView aliasPrefixes[] = {u"/var/", u"/tmp/", u"/etc/"};
constexpr QStringView aliasMarker = u"/private";

bool isControlCharacter(QChar c) {
    // Every scalar below U+0020 is a single UTF-16 unit, so units can be tested directly.
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool isAppleItem(const QString& lowercasedName) {
    return lowercasedName.startsWith(u"com.apple.") || lowercasedName.contains(u".com.apple.");
}

// Judged on the path as handed in: standardising first would hide what the caller wrote.
std::optional<QString> plainPathRefusal(const QString& raw) {
    if (!raw.startsWith(u'/'))
        return QStringLiteral("not an absolute path");
    if (std::any_of(raw.begin(), raw.end(), isControlCharacter))
        return QStringLiteral("path contains control characters");
    for (QStringView piece : QStringView(raw).tokenize(u'/')) {
        if (piece == u"." || piece == u"..")
            return QStringLiteral("path contains relative components");
    }
    return std::nullopt;
}

} // namespace

SafetyGuard::SafetyGuard(const Places& places)
    : m_places(places),
      m_locations(scanLocations(places.layout, places.home, places.root, places.xdg)),
      m_shared(places.layout == Layout::linux ? SharedEntries::of(places.xdg)
                                              : QList<SharedEntry>()) {
    for (const ScanLocation& location : m_locations) {
        const QStringList spellings = equivalentPaths(location.url.path());
        QStringList folders;
        for (const QString& spelling : spellings)
            folders.append(spelling.endsWith(u'/') ? spelling : spelling + u'/');
        m_spellings.append(spellings);
        m_folders.append(folders);
    }
}

std::optional<QString> SafetyGuard::refusal(const FilePath& url) const {
    if (std::optional<QString> refused = plainPathRefusal(url.path()))
        return refused;
    return placeRefusal(url.standardised());
}

std::optional<QString> SafetyGuard::placeRefusal(const FilePath& standardised) const {
    const QString& path = standardised.path();
    if (path == u"/" || path == home().path() || path == root().path())
        return QStringLiteral("refusing to remove a top-level folder");
    // A Linux desktop has no bundles: a folder named "x.app" there is judged like any other,
    // or the bundle rule would let it go from anywhere.
    if (m_places.layout == Layout::linux)
        return desktopRefusal(standardised);
    if (isApplicationBundle(standardised)) {
        for (QStringView prefix : systemApplicationPrefixes) {
            if (path.startsWith(prefix))
                return QStringLiteral("system application");
        }
        return std::nullopt;
    }
    if (isAppleItem(Text::lowercased(standardised.lastComponent())))
        return QStringLiteral("Apple item");
    for (const QStringList& spellings : m_spellings) {
        if (spellings.contains(path))
            return QStringLiteral("refusing to remove a standard Library folder");
    }
    if (acceptingLocation(standardised))
        return std::nullopt;
    return QStringLiteral("outside the locations Ornivex manages");
}

// The Linux layout's places: an AppImage is the application's own file wherever the user keeps
// it in the Home or in /opt; the folders of the table, and every folder holding one, are never
// removed; and what the desktop's applications share is never one application's.
std::optional<QString> SafetyGuard::desktopRefusal(const FilePath& standardised) const {
    const QString& path = standardised.path();
    if (isAppImage(standardised)) {
        const bool isKept = path.startsWith(home().path() + u'/') ||
                            path.startsWith(FilePath(root().path() + QStringLiteral("/opt")).standardised().path() + u'/');
        if (isKept)
            return std::nullopt;
    }
    for (const ScanLocation& location : m_locations) {
        if (location.url.path() == path || location.url.path().startsWith(path + u'/'))
            return QStringLiteral("refusing to remove a standard folder");
    }
    if (const std::optional<SharedEntry> shared = SharedEntries::covering(m_shared, standardised))
        return QStringLiteral("shared with other applications (%1)").arg(shared->reason);
    if (acceptingLocation(standardised))
        return std::nullopt;
    return QStringLiteral("outside the locations Ornivex manages");
}

bool SafetyGuard::isAppImage(const FilePath& url) {
    return url.lastComponent().size() > 9 &&
           url.lastComponent().endsWith(u".appimage", Qt::CaseInsensitive);
}

std::optional<qsizetype> SafetyGuard::acceptingLocation(const FilePath& url) const {
    const QString path = url.standardised().path();
    for (qsizetype index = 0; index < m_locations.size(); ++index) {
        const ScanLocation& location = m_locations[index];
        const std::optional<QStringList> below = componentsBelow(path, m_folders[index]);
        if (!below)
            continue;
        // The Home's own row holds only its dot-entries; the user's folders are not its.
        if (location.entries == EntryRule::dotEntries && !below->first().startsWith(u'.'))
            continue;
        if (below->size() == 1 || (below->size() == 2 && location.nested))
            return index;
    }
    return std::nullopt;
}

bool SafetyGuard::isApplicationBundle(const FilePath& url) {
    return Text::lowercased(url.extension()) == u"app";
}

QStringList SafetyGuard::equivalentPaths(const QString& path) {
    for (QStringView alias : aliasPrefixes) {
        if (path.startsWith(aliasMarker) &&
            QStringView(path).mid(aliasMarker.size()).startsWith(alias))
            return {path, path.mid(aliasMarker.size())};
        if (path.startsWith(alias))
            return {path, aliasMarker.toString() + path};
    }
    return {path};
}

std::optional<QStringList> SafetyGuard::componentsBelow(const QString& path,
                                                        const QStringList& folders) {
    for (const QString& folder : folders) {
        if (path.startsWith(folder))
            return path.mid(folder.size()).split(u'/', Qt::SkipEmptyParts);
    }
    return std::nullopt;
}
