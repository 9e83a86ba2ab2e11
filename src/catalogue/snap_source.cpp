/*
 * Finds snaps by walking the snap folder and reading the snap.yaml of each one's current revision.
 * A snap becomes an application only if that file names it and gives it the type "app", and if it
 * has a desktop entry that is shown. The record starts from that desktop entry, and the values
 * from snap.yaml are then laid over it.
 */
#include "catalogue/snap_source.h"

#include "catalogue/desktop_app.h"
#include "platform/desktop_entry_file.h"
#include "platform/file_system.h"
#include "platform/property_list_file.h"


namespace SnapSource {

namespace {

QString unquoted(QString value) {
    value = value.trimmed();
    // The length test keeps a lone quote from being taken as both ends of a pair. Only one
    // matching pair is removed, and escapes inside it stay as they are.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

std::optional<ShownDesktopEntry> mainEntry(const QString& name, const XdgDirectories& xdg) {
    const FilePath folder = desktopFolder(xdg);
    const auto entries = FileSystem::entries(folder.path());
    if (!entries)
        return std::nullopt;
    QStringList names;
    for (const FileSystem::DirectoryEntry& entry : *entries) {
        // The underscore ends the snap's name, so "foo" does not pick up "foobar_run.desktop".
        if (entry.name.startsWith(name + u'_') && entry.name.endsWith(u".desktop"))
            names.append(entry.name);
    }
    // Sorting makes the choice independent of the order in which the folder is read.
    names.sort();
    // The entry of the snap's own command ("firefox_firefox") before its other commands.
    const QString own = name + u'_' + name + QStringLiteral(".desktop");
    if (names.removeOne(own))
        names.prepend(own);
    for (const QString& file : names) {
        std::optional<DesktopEntry> entry = DesktopEntryFile::read(folder.appending(file).path());
        // Eight is the length of ".desktop", so "firefox_firefox.desktop" gives the id
        // "firefox_firefox". An unreadable or hidden entry is passed over for the next name.
        if (entry && DesktopEntrySource::isShown(*entry, xdg))
            return ShownDesktopEntry{file.chopped(8), folder.appending(file), std::move(*entry)};
    }
    return std::nullopt;
}

std::optional<AppInfo> appAt(const FilePath& snapFolder, const QString& folderName,
                             const XdgDirectories& xdg) {
    const FilePath current = snapFolder.appending(folderName).appending(QStringLiteral("current"));
    const auto bytes =
        PropertyList::fileContents(current.appending(QStringLiteral("meta/snap.yaml")).path());
    if (!bytes)
        return std::nullopt;
    const QHash<QString, QString> values = topLevelValues(QString::fromUtf8(*bytes));
    const QString name = values.value(QStringLiteral("name"));
    const QString type = values.value(QStringLiteral("type"), QStringLiteral("app"));
    // A missing name is empty and so fails the comparison with the folder. A missing type was read
    // as "app" above, so only another type stated outright is turned away.
    if (name != folderName || type != u"app")
        return std::nullopt;
    const std::optional<ShownDesktopEntry> shown = mainEntry(name, xdg);
    if (!shown)
        return std::nullopt;
    AppInfo app = DesktopApp::fromEntry(*shown, xdg);
    app.kind = AppKind::snap;
    app.url = current;
    // Replaces the id taken from the desktop entry: "firefox", not "firefox_firefox".
    app.bundleID = name;
    // Without a version in snap.yaml, the record keeps whatever fromEntry set.
    if (const QString version = values.value(QStringLiteral("version")); !version.isEmpty())
        app.version = version;
    DesktopApp::addName(app, values.value(QStringLiteral("title")));
    DesktopApp::addName(app, name);
    return app;
}

} // namespace

FilePath desktopFolder(const XdgDirectories& xdg) {
    return FilePath(xdg.root.path() + QStringLiteral("/var/lib/snapd/desktop/applications"))
        .standardised();
}

QHash<QString, QString> topLevelValues(const QString& yaml) {
    QHash<QString, QString> values;
    for (QStringView line : QStringView(yaml).split(u'\n')) {
        // The empty test must come first, as front() needs at least one character. Indented lines
        // belong to nested blocks and are skipped.
        if (line.isEmpty() || line.front().isSpace() || line.startsWith(u'#') ||
            line.startsWith(u'-'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        // Covers both no colon (-1) and a line that starts with one (0), which would give an empty
        // key.
        if (colon <= 0)
            continue;
        const QString key = line.left(colon).toString();
        // The first of two equal keys wins. Only the first colon splits, so "title: A: B" gives
        // "A: B", and "apps:" gives an empty value.
        if (!values.contains(key))
            values.insert(key, unquoted(line.mid(colon + 1).toString()));
    }
    return values;
}

QList<AppInfo> installedApps(const XdgDirectories& xdg) {
    QList<AppInfo> apps;
    const FilePath snapFolder = FilePath(xdg.root.path() + QStringLiteral("/snap")).standardised();
    const auto entries = FileSystem::entries(snapFolder.path());
    // A system without a readable snap folder gives an empty list, not an error.
    if (!entries)
        return apps;
    for (const FileSystem::DirectoryEntry& entry : *entries) {
        if (!entry.isRealDirectory())
            continue;
        if (std::optional<AppInfo> app = appAt(snapFolder, entry.name, xdg))
            apps.append(std::move(*app));
    }
    return apps;
}

} // namespace SnapSource
