/*
 * Decides which entries of the scanned folders belong to one application, and which other
 * applications would claim the same entry. The constructor prepares the candidates, with the
 * scanned application first, and the set of folders that are never claimed. For each entry,
 * leftoversOf folds the name, reads the program it launches where the location's rule calls for
 * that, and asks kindOf; in a nested location, an unclaimed folder has its children judged by
 * childKindOf instead. The same test then runs on the other candidates, so a sharer may match by a
 * different kind than the application does.
 */
#include "scan/xdg_attribution.h"

#include "base/text.h"
#include "catalogue/appimage_source.h"
#include "platform/desktop_entry_file.h"
#include "platform/property_list_file.h"
#include "scan/matcher.h"
#include "scan/sorted_entries.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Matcher::Folded;

namespace {

bool isAppImagePath(const QString& path) {
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole string; "/opt/tool.bin"
    // gives "tool.bin".
    return AppImageSource::isAppImage(path.mid(path.lastIndexOf(u'/') + 1));
}

// The program a desktop entry or a service unit starts, read only in the folders that hold
// them, and only from files that can be what they say.
std::optional<QString> launchedProgram(const FilePath& url, EntryRule rule) {
    if (rule == EntryRule::desktopEntries && url.path().endsWith(u".desktop")) {
        const auto entry = DesktopEntryFile::read(url.path());
        if (!entry)
            return std::nullopt;
        return programOf(entry->execArguments());
    }
    // A browser's host manifest names the program the browser starts for an extension, and is
    // named for the extension's vendor ("com.vendor.app.json"), seldom for the program.
    if (rule == EntryRule::nativeHosts && url.path().endsWith(u".json")) {
        const std::optional<QByteArray> bytes = PropertyList::fileContents(url.path());
        if (!bytes)
            return std::nullopt;
        // Malformed JSON or a missing "path" ends up as an empty string here, which leftoversOf
        // treats as no program at all.
        return QJsonDocument::fromJson(*bytes).object().value(u"path").toString();
    }
    if (rule == EntryRule::userUnits) {
        const auto unit = DesktopEntryFile::read(url.path(), u"Service");
        if (!unit)
            return std::nullopt;
        // ExecStart's prefixes ("-", "@", "+", "!") change how it runs, not what.
        QString start = unit->value(QStringLiteral("ExecStart")).value_or(QString()).trimmed();
        // Prefixes can be combined, hence the loop: "-!/usr/bin/app --quiet" becomes "/usr/bin/app
        // --quiet", which is then split at its spaces.
        while (!start.isEmpty() && QStringView(u"-@+!:").contains(start.front()))
            start.remove(0, 1);
        return programOf(start.split(u' ', Qt::SkipEmptyParts));
    }
    return std::nullopt;
}

template <typename Rule>
bool anyMatches(QStringView key, const QList<QString>& names, Rule rule) {
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& name) { return rule(key, name); });
}

} // namespace

XdgAttribution::XdgAttribution(AppIdentity self, QList<AppIdentity> others,
                               QList<SharedEntry> shared, const QList<ScanLocation>& locations)
    : m_shared(std::move(shared)) {
    // The prefix is folded because kindOf compares it with folded entry names; it stays empty for
    // an application that is not an AppImage.
    const auto candidate = [](AppIdentity identity) {
        Candidate made{std::move(identity), QString()};
        if (isAppImagePath(made.identity.bundlePath))
            made.integrationPrefix = Text::foldedForMatching(
                AppImageSource::integrationPrefix(FilePath(made.identity.bundlePath)));
        return made;
    };
    // The application itself must be added first: leftoversOf and childLeftovers read it with
    // first(), and sharers starts after it.
    m_candidates.append(candidate(std::move(self)));
    for (AppIdentity& other : others)
        m_candidates.append(candidate(std::move(other)));
    for (const ScanLocation& location : locations) {
        // Each location is recorded with its ancestors, stopping before the root:
        // "/home/u/.config" adds itself, "/home/u" and "/home". Claiming one of these would claim
        // a whole scanned folder with it.
        for (FilePath folder = location.url; folder.path().size() > 1;
             folder = folder.deletingLastComponent())
            m_locationFolders.insert(folder.path());
    }
}

bool XdgAttribution::isNeverClaimed(const FilePath& url) const {
    return m_locationFolders.contains(url.path()) ||
           SharedEntries::covering(m_shared, url).has_value();
}

// The first rule that holds decides the kind: identifier, then name, then launched program. `key`
// must already be folded, and `launch` is null when the entry starts no known program.
std::optional<MatchKind> XdgAttribution::kindOf(const QString& key, const ScanLocation& location,
                                                const Candidate& candidate,
                                                const Launch* launch) const {
    const AppIdentity& identity = candidate.identity;
    QStringView name = key;
    if (location.entries == EntryRule::dotEntries) {
        if (!name.startsWith(u'.'))
            return std::nullopt;
        name = name.sliced(1);
    }
    // This rule returns either way, so neither names nor a launched program can claim an entry
    // here.
    if (location.entries == EntryRule::exactIdentifier)
        return identity.bundleID && name == *identity.bundleID ? std::optional(MatchKind::bundleID)
                                                               : std::nullopt;
    if (identity.bundleID && bundleIDMatches(name, *identity.bundleID))
        return MatchKind::bundleID;
    // The emptiness check is essential, since every name starts with an empty prefix.
    if (!candidate.integrationPrefix.isEmpty() && name.startsWith(candidate.integrationPrefix))
        return MatchKind::bundleID;
    if (location.allowsNameMatch && anyMatches(name, identity.names, xdgNameMatches))
        return MatchKind::name;
    if (launch) {
        // The full path is compared as written, while the program's name is folded. A name alone
        // also has to pass isUsableDesktopName, as different applications may have programs of the
        // same name.
        const bool runsTheFile = launch->program == identity.bundlePath;
        const bool runsTheProgram = identity.executableName &&
                                    launch->programName == *identity.executableName &&
                                    isUsableDesktopName(launch->programName);
        if (runsTheFile || runsTheProgram)
            return MatchKind::launchTarget;
    }
    return std::nullopt;
}

std::optional<MatchKind> XdgAttribution::childKindOf(const QString& child, const QString& joined,
                                                     const Candidate& candidate) const {
    const AppIdentity& identity = candidate.identity;
    if (identity.bundleID && bundleIDMatches(child, *identity.bundleID))
        return MatchKind::bundleID;
    // The folder and child names together must equal a name exactly, while the child's own name
    // goes through the looser name rule. Unlike in kindOf, allowsNameMatch is not consulted.
    if (identity.names.contains(joined) || anyMatches(child, identity.names, xdgNameMatches))
        return MatchKind::name;
    return std::nullopt;
}

QList<QString> XdgAttribution::sharers(const std::function<bool(const Candidate&)>& belongs) const {
    QList<QString> names;
    // Index 0 is the application itself, which is not its own sharer.
    for (qsizetype index = 1; index < m_candidates.size(); ++index) {
        if (belongs(m_candidates[index]))
            names.append(m_candidates[index].identity.displayName);
    }
    return names;
}

QList<Leftover> XdgAttribution::leftoversOf(const ScanLocation& location,
                                            const FileSystem::DirectoryEntry& entry) const {
    const FilePath url = location.url.appending(entry.name);
    // Returning here also keeps a nested location from looking at the children of such a folder.
    if (isNeverClaimed(url))
        return {};
    const QString key = Text::foldedForMatching(entry.name);
    std::optional<Launch> launch;
    // An empty program leaves `launch` unset, otherwise it would equal the bundle path of a
    // candidate that has none.
    if (const auto program = launchedProgram(url, location.entries); program && !program->isEmpty())
        launch = Launch{*program,
                        Text::foldedForMatching(program->mid(program->lastIndexOf(u'/') + 1))};
    const Launch* facts = launch ? &*launch : nullptr;
    if (const auto kind = kindOf(key, location, m_candidates.first(), facts)) {
        const auto belongs = [&](const Candidate& other) {
            return kindOf(key, location, other, facts).has_value();
        };
        return {{url, location.category, *kind, 0, sharers(belongs), location.isSystem,
                 std::nullopt}};
    }
    // Reached only when the folder itself was not claimed; a claimed folder is reported whole,
    // without its children.
    if (location.nested && entry.isRealDirectory())
        return childLeftovers(location, url, entry.name);
    return {};
}

QList<Leftover> XdgAttribution::childLeftovers(const ScanLocation& location, const FilePath& folder,
                                               const QString& folderName) const {
    QList<Leftover> found;
    // Only direct children are judged, one level down, and results follow the sorted order rather
    // than the file system's.
    for (const FileSystem::DirectoryEntry& entry : sortedEntries(folder.path())) {
        const FilePath url = folder.appending(entry.name);
        if (isNeverClaimed(url))
            continue;
        const QString key = Text::foldedForMatching(entry.name);
        // A child "Editor" in a folder "Acme" is also tried as "Acme Editor", folded, to find a
        // product whose name is split between vendor folder and child.
        const QString joined = Text::foldedForMatching(folderName + u' ' + entry.name);
        const auto kind = childKindOf(key, joined, m_candidates.first());
        if (!kind)
            continue;
        const auto belongs = [&](const Candidate& other) {
            return childKindOf(key, joined, other).has_value();
        };
        found.append(
            {url, location.category, *kind, 0, sharers(belongs), location.isSystem, std::nullopt});
    }
    return found;
}
