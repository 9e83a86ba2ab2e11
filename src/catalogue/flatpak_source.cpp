/*
 * Lists Flatpak applications by walking the user's installation, then the system's, and reading
 * the active deployment in each application folder. The deployment's metadata confirms the id, and
 * its main desktop entry supplies the names through DesktopApp::fromEntry. The fields that differ
 * for a Flatpak are then overwritten, so that step has to come after fromEntry.
 */
#include "catalogue/flatpak_source.h"

#include "catalogue/desktop_app.h"
#include "platform/desktop_entry_file.h"
#include "platform/file_system.h"

namespace FlatpakSource {

namespace {

// Exported entries are named for the application ("org.x.App.desktop") or for one of its
// parts ("org.x.App.Viewer.desktop"); the first of them in name order after the
// application's own is the main one.
std::optional<ShownDesktopEntry> mainEntry(const FilePath& deploy, const QString& id,
                                           const XdgDirectories& xdg) {
    const FilePath folder = deploy.appending(QStringLiteral("export/share/applications"));
    QStringList names;
    if (const auto entries = FileSystem::entries(folder.path())) {
        for (const FileSystem::DirectoryEntry& entry : *entries) {
            if (entry.name.endsWith(u".desktop"))
                names.append(entry.name);
        }
    }
    // Sorting alone would put "org.x.App.Viewer.desktop" before "org.x.App.desktop", as "V" comes
    // before "d"; the application's own entry is therefore moved to the front.
    names.sort();
    const QString own = id + QStringLiteral(".desktop");
    if (names.removeOne(own))
        names.prepend(own);
    for (const QString& name : names) {
        const FilePath file = folder.appending(name);
        std::optional<DesktopEntry> entry = DesktopEntryFile::read(file.path());
        // An entry that is unreadable or not shown gives way to the next name. The 8 characters
        // chopped are ".desktop".
        if (entry && DesktopEntrySource::isShown(*entry, xdg))
            return ShownDesktopEntry{name.chopped(8), file, std::move(*entry)};
    }
    return std::nullopt;
}

std::optional<AppInfo> appAt(const Installation& installation, const QString& id,
                             const XdgDirectories& xdg) {
    const FilePath deploy =
        installation.folder.appending(id).appending(QStringLiteral("current/active"));
    const std::optional<DesktopEntry> metadata = DesktopEntryFile::read(
        deploy.appending(QStringLiteral("metadata")).path(), u"Application");
    // A folder with no readable metadata in its active deployment, or whose metadata names another
    // id, is left out.
    if (!metadata || metadata->value(QStringLiteral("name")) != id)
        return std::nullopt;
    const std::optional<ShownDesktopEntry> shown = mainEntry(deploy, id, xdg);
    if (!shown)
        return std::nullopt; // a Flatpak without an entry of its own is no desktop application
    AppInfo app = DesktopApp::fromEntry(*shown, xdg);
    app.kind = AppKind::flatpak;
    app.url = deploy;
    // The main entry may belong to a part, such as "org.x.App.Viewer"; the identifier is still the
    // application's, while desktopFileID keeps the entry's id.
    app.bundleID = id;
    app.installation = installation.name;
    // The desktop knows the entry by its exported copy, which is what a user would open.
    const FilePath exported =
        installation.exports.appending(QStringLiteral("applications")).appending(shown->id + QStringLiteral(".desktop"));
    // Falls back to the entry inside the deployment when no exported copy exists.
    app.desktopFile = FileSystem::itemExists(exported.path()) ? exported : shown->file;
    // The metadata's command replaces the program taken from Exec; if it is missing or empty, that
    // program stays.
    if (const auto command = metadata->value(QStringLiteral("command")); command && !command->isEmpty()) {
        app.executableName = command->mid(command->lastIndexOf(u'/') + 1);
        DesktopApp::addName(app, *app.executableName);
    }
    return app;
}

} // namespace

QList<Installation> installations(const XdgDirectories& xdg) {
    const FilePath user = xdg.dataHome.appending(QStringLiteral("flatpak"));
    // The system installation is looked for below the configured root, the user's below the data
    // home.
    const FilePath system =
        FilePath(xdg.root.path() + QStringLiteral("/var/lib/flatpak")).standardised();
    return {
        {QStringLiteral("user"), user.appending(QStringLiteral("app")),
         user.appending(QStringLiteral("exports/share"))},
        {QStringLiteral("system"), system.appending(QStringLiteral("app")),
         system.appending(QStringLiteral("exports/share"))},
    };
}

QList<AppInfo> installedApps(const XdgDirectories& xdg) {
    QList<AppInfo> apps;
    // An id present in both installations gives two applications, told apart by their installation
    // and deployment path.
    for (const Installation& installation : installations(xdg)) {
        const auto entries = FileSystem::entries(installation.folder.path());
        if (!entries)
            continue;
        for (const FileSystem::DirectoryEntry& entry : *entries) {
            if (!entry.isRealDirectory())
                continue;
            if (std::optional<AppInfo> app = appAt(installation, entry.name, xdg))
                apps.append(std::move(*app));
        }
    }
    return apps;
}

} // namespace FlatpakSource
