/*
 * Turns folders on disk into a sorted list of applications, and one application into the
 * identifiers of its vendor's embedded helpers. For the list, a sequential walk gathers paths by
 * name alone, the bundles are read in parallel, and a keyed table merges them in walking order
 * before the sort. The helper search is a separate walk inside one bundle's Contents, bounded in
 * depth and number. Both read Info.plist the same way, an unreadable one counting as an empty
 * dictionary.
 */
#include "catalogue/app_discovery.h"

#include "base/name_order.h"
#include "base/parallel.h"
#include "base/text.h"
#include "platform/file_system.h"
#include "platform/property_list_file.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace AppDiscovery {

namespace {

constexpr int helperSearchDepth = 8;

bool hasBundleExtension(const FilePath& url, QStringView extension) {
    return Text::lowercased(url.extension()) == extension;
}

QVariantMap infoDictionary(const FilePath& bundle) {
    return PropertyList::dictionaryFromFile(
               bundle.appending(QStringLiteral("Contents/Info.plist")).path())
        .value_or(QVariantMap());
}

// A value of another type counts as absent, as toString() would otherwise convert it: a version
// stored as the number 1.0 would read "1".
std::optional<QString> stringValue(const QVariantMap& dictionary, const QString& key) {
    const auto found = dictionary.constFind(key);
    if (found == dictionary.constEnd() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

std::optional<QString> trimmedString(const QVariantMap& dictionary, const QString& key) {
    const auto value = stringValue(dictionary, key);
    if (!value)
        return std::nullopt;
    return value->trimmed();
}

// The file name comes first, then each Info.plist name that is neither empty nor already listed:
// "Foo", "Foo" and "Foo Pro" give "Foo", "Foo Pro".
QList<QString> jointName(const QString& baseName, const std::optional<QString>& bundleName,
                       const std::optional<QString>& displayName) {
    QList<QString> names{baseName};
    if (bundleName && !bundleName->isEmpty() && *bundleName != baseName)
        names.append(*bundleName);
    if (displayName && !displayName->isEmpty() && !names.contains(*displayName))
        names.append(*displayName);
    return names;
}

// Either sign is enough, so a bundle without an identifier is still covered by its path.
bool isProtected(const QString& path, const std::optional<QString>& identifier) {
    if (path.startsWith(QStringLiteral("/System/")) ||
        path.startsWith(QStringLiteral("/Library/Apple/")))
        return true;
    return identifier && Text::lowercased(*identifier).startsWith(QStringLiteral("com.apple."));
}

// Apps in order of first appearance, one for each id. `m_index` holds positions in `m_apps`, so
// entries may be replaced in place but not removed or reordered.
class AppTable {
public:
    void store(AppInfo app) {
        const auto known = m_index.constFind(app.id());
        if (known != m_index.constEnd()) {
            m_apps[*known] = std::move(app);
            return;
        }
        m_index.insert(app.id(), m_apps.size());
        m_apps.append(std::move(app));
    }
    QList<AppInfo> takeApps() { return std::move(m_apps); }

private:
    QList<AppInfo> m_apps;
    QHash<QString, qsizetype> m_index;
};

// The entries named like bundles, in walking order; they are read afterwards, in parallel.
void walk(const FilePath& folder, int depth, int maxDepth, QList<FilePath>& bundles) {
    const auto entries = FileSystem::entries(folder.path());
    if (!entries)
        return;
    for (const FileSystem::DirectoryEntry& entry : *entries) {
        if (entry.name.startsWith(u'.'))
            continue;
        const FilePath url = folder.appending(entry.name);
        // A name match ends the descent, so applications nested in a bundle are not listed. Other
        // folders are entered only when real, which keeps links from leading the walk in circles.
        if (Text::lowercased(entry.name).endsWith(QStringLiteral(".app")))
            bundles.append(url);
        else if (depth < maxDepth && entry.isRealDirectory())
            walk(url, depth + 1, maxDepth, bundles);
    }
}

// The embedded bundles in enumeration order: depth first, names in code-point order, hidden
// items skipped, nothing at `helperSearchDepth` or deeper. A symbolic link is never entered,
// since what it points to may be anywhere on the disk; one with a bundle's name is examined,
// which costs one bounded read of its Info.plist.
class EmbeddedBundles {
public:
    explicit EmbeddedBundles(int limit) : m_limit(limit) {}

    QList<FilePath> under(const FilePath& contents) {
        visit(contents, 1);
        return m_found;
    }

private:
    void visit(const FilePath& folder, int level) {
        auto entries = FileSystem::entries(folder.path());
        if (!entries)
            return;
        // Sorted so that, when the limit cuts the search short, the same bundles are examined
        // whatever order the file system lists them in.
        Text::sortByCodePoint(*entries,
                              [](const auto& entry) -> const QString& { return entry.name; });
        for (const FileSystem::DirectoryEntry& entry : *entries) {
            // A nested visit in the previous round may have set this; checking here ends the outer
            // loops as well.
            if (m_limitReached)
                return;
            if (entry.name.startsWith(u'.') || level >= helperSearchDepth)
                continue;
            const FilePath url = folder.appending(entry.name);
            if (hasHelperExtension(url)) {
                // Raised only by a match beyond the limit: with a limit of 2, the third match
                // stops the search and is not kept.
                m_limitReached = m_found.size() == m_limit;
                if (m_limitReached)
                    return;
                m_found.append(url);
            }
            // A bundle just recorded is entered too, since helpers may contain helpers.
            if (entry.isRealDirectory())
                visit(url, level + 1);
        }
    }

    static bool hasHelperExtension(const FilePath& url) {
        const QString extension = Text::lowercased(url.extension());
        return extension == u"app" || extension == u"xpc" || extension == u"appex";
    }

    const qsizetype m_limit;
    bool m_limitReached = false;
    QList<FilePath> m_found;
};

} // namespace

QList<FilePath> defaultSearchRoots(const FilePath& home, const FilePath& root) {
    return {root.appending(QStringLiteral("Applications")),
            home.appending(QStringLiteral("Applications"))};
}

QList<AppInfo> installedApps(const QList<FilePath>& folders, int maxDepth) {
    QList<FilePath> bundles;
    // Depth 0 is the search folder itself: with `maxDepth` 1, Applications/Tools/Foo.app is found
    // and Applications/Tools/More/Foo.app is not.
    for (const FilePath& folder : folders)
        walk(folder, 0, maxDepth, bundles);
    // Sized up front, so each index writes only its own slot and the results need no lock.
    std::vector<std::optional<AppInfo>> read(size_t(bundles.size()));
    Parallel::forEachIndex(bundles.size(),
                           [&](qsizetype index) { read[size_t(index)] = info(bundles[index]); });
    // Stored in walking order, so that a later bundle at the same path replaces an earlier one
    // exactly as a sequential walk would.
    AppTable table;
    for (std::optional<AppInfo>& app : read) {
        if (app)
            table.store(std::move(*app));
    }
    QList<AppInfo> apps = table.takeApps();
    sortByName(apps);
    return apps;
}

std::optional<AppInfo> info(const FilePath& at) {
    const FilePath url = at.standardised();
    if (!hasBundleExtension(url, u"app") || !FileSystem::isDirectoryFollowingLinks(url.path()))
        return std::nullopt;
    // A missing or unreadable Info.plist still yields an app, known by its file name alone.
    const QVariantMap plist = infoDictionary(url);
    const QString fileName = url.lastComponent();
    // The extra 1 is the dot: "Foo.app" has 7 units, and taking off 3 and 1 leaves "Foo".
    const QString baseName = fileName.left(fileName.size() - url.extension().size() - 1);
    const auto identifier = trimmedString(plist, QStringLiteral("CFBundleIdentifier"));

    AppInfo app;
    app.url = url;
    app.name = baseName;
    app.bundleID = identifier && !identifier->isEmpty() ? identifier : std::nullopt;
    app.version = stringValue(plist, QStringLiteral("CFBundleShortVersionString"));
    app.executableName = stringValue(plist, QStringLiteral("CFBundleExecutable"));
    app.allNames = jointName(baseName, trimmedString(plist, QStringLiteral("CFBundleName")),
                           trimmedString(plist, QStringLiteral("CFBundleDisplayName")));
    app.isProtected = isProtected(url.path(), identifier);
    return app;
}

QList<QString> helperBundleIDs(const AppInfo& app, int limit) {
    if (!app.bundleID)
        return {};
    const QString own = Text::lowercased(*app.bundleID);
    const QStringList components = own.split(u'.', Qt::SkipEmptyParts);
    // The first two components stand for the vendor: "com.example.editor" gives "com.example". A
    // single component such as "editor" leaves no dot and names no vendor, so the search ends
    // before touching the disk.
    const QString vendorPrefix = components.mid(0, 2).join(u'.');
    if (!vendorPrefix.contains(u'.'))
        return {};

    // A Contents folder that is a link would take the search anywhere on the disk.
    const FilePath contents = app.url.appending(QStringLiteral("Contents"));
    if (!FileSystem::isRealDirectory(contents.path()))
        return {};
    QSet<QString> found;
    for (const FilePath& bundle : EmbeddedBundles(limit).under(contents)) {
        const auto identifier =
            stringValue(infoDictionary(bundle), QStringLiteral("CFBundleIdentifier"));
        if (!identifier)
            continue;
        const QString candidate = Text::lowercased(*identifier);
        // The app's own identifier and those below it are left out, as they already begin with it:
        // for "com.example.editor", "com.example.editor.agent" goes and "com.example.updater"
        // stays.
        if (candidate == own || candidate.startsWith(own + u'.'))
            continue;
        if (!candidate.startsWith(vendorPrefix + u'.'))
            continue;
        // Counts non-empty parts, so "com.example.", which passes the prefix test, has only two
        // and is dropped.
        if (candidate.split(u'.', Qt::SkipEmptyParts).size() > 2)
            found.insert(candidate);
    }
    QList<QString> sorted(found.cbegin(), found.cend());
    Text::sortByCodePoint(sorted, [](const QString& id) -> const QString& { return id; });
    return sorted;
}

void sortByName(QList<AppInfo>& apps) {
    const QCollator collator = NameOrder::collator();
    // Compares nothing but the name, so for `installedApps` apps that share one stay in walking
    // order.
    std::stable_sort(apps.begin(), apps.end(), [&collator](const AppInfo& a, const AppInfo& b) {
        return collator.compare(a.name, b.name) < 0;
    });
}

} // namespace AppDiscovery
