/*
 * Builds the list of AppImage applications in two passes over one table of file paths. Desktop
 * entries that run an AppImage come first, since they carry a proper name and an id; the folders
 * then add the files no entry described, named from the file name alone. The path is the key in
 * both passes, which keeps it to one application per file.
 */
#include "catalogue/appimage_source.h"

#include "catalogue/desktop_app.h"
#include "platform/file_system.h"

#include <QCryptographicHash>
#include <QHash>
#include <QUrl>

namespace AppImageSource {

QList<FilePath> folders(const XdgDirectories& xdg) {
    return {xdg.home.appending(QStringLiteral("Applications")),
            xdg.home.appending(QStringLiteral(".local/bin")),
            xdg.home.appending(QStringLiteral("Downloads"))};
}

bool isAppImage(const QString& fileName) {
    // The suffix is 9 characters long, so a file called just ".AppImage" is refused and a name is
    // always left once the suffix is cut.
    return fileName.size() > 9 && fileName.endsWith(u".appimage", Qt::CaseInsensitive);
}

std::optional<FilePath> runAppImage(const DesktopEntry& entry) {
    const QString program = programOf(entry.execArguments());
    // Only an absolute path can be matched to a file; a bare program name gives nothing.
    if (!program.startsWith(u'/') || !isAppImage(program))
        return std::nullopt;
    return FilePath(program).standardised();
}

QString nameFromFile(const QString& fileName) {
    // Cuts 9 characters unchecked, so the name must have passed isAppImage first.
    const QString stem = fileName.left(fileName.size() - 9);
    // Starting at 1 keeps the result from being empty. In "My-App-2.0" the "-" at 2 is followed by
    // "A" and stays; the one at 6 is followed by a digit, which gives "My-App".
    for (qsizetype index = 1; index < stem.size(); ++index) {
        const QChar c = stem[index];
        const bool separator = c == u'-' || c == u'_' || c == u'.' || c == u' ';
        if (separator && index + 1 < stem.size() &&
            (stem[index + 1].isDigit() || stem.mid(index + 1).startsWith(u"x86") ||
             stem.mid(index + 1).startsWith(u"amd64") || stem.mid(index + 1).startsWith(u"aarch64") ||
             stem.mid(index + 1).startsWith(u"arm")))
            return stem.left(index);
    }
    return stem;
}

QString integrationPrefix(const FilePath& appImage) {
    // The hash is taken over the percent-encoded file URI, so a space counts as "%20", and a file
    // that moves gets another prefix.
    const QByteArray uri = QUrl::fromLocalFile(appImage.path()).toEncoded();
    return QStringLiteral("appimagekit_") +
           QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex());
}

namespace {

AppInfo fromFile(const FilePath& file) {
    AppInfo app;
    app.kind = AppKind::appImage;
    app.url = file;
    app.name = nameFromFile(file.lastComponent());
    app.allNames = {app.name};
    return app;
}

// Integration tools name their entries after the hash, not the application; such an id
// identifies nothing else, so the application keeps no identifier then.
std::optional<QString> identifierOf(const ShownDesktopEntry& shown) {
    if (shown.id.startsWith(u"appimagekit_") || shown.id.startsWith(u"appimagekit-"))
        return std::nullopt;
    return shown.id;
}

} // namespace

QList<AppInfo> installedApps(const XdgDirectories& xdg, const QList<ShownDesktopEntry>& entries) {
    QList<AppInfo> apps;
    QHash<QString, qsizetype> byFile;
    for (const ShownDesktopEntry& shown : entries) {
        const std::optional<FilePath> file = runAppImage(shown.entry);
        // When several entries run the same file, the first in the list describes it.
        if (!file || byFile.contains(file->path()))
            continue;
        AppInfo app = DesktopApp::fromEntry(shown, xdg);
        // fromEntry describes a plain desktop entry, so kind, file and identifier are replaced
        // here; desktopFile and desktopFileID go on naming the entry.
        app.kind = AppKind::appImage;
        app.url = *file;
        app.bundleID = identifierOf(shown);
        DesktopApp::addName(app, nameFromFile(file->lastComponent()));
        byFile.insert(file->path(), apps.size());
        apps.append(std::move(app));
    }
    for (const FilePath& folder : folders(xdg)) {
        const auto listing = FileSystem::entries(folder.path());
        // A folder that can't be listed, such as one that doesn't exist, is passed over.
        if (!listing)
            continue;
        for (const FileSystem::DirectoryEntry& entry : *listing) {
            if (entry.kind != ItemKind::RegularFile || !isAppImage(entry.name))
                continue;
            const FilePath file = folder.appending(entry.name);
            if (!byFile.contains(file.path())) {
                byFile.insert(file.path(), apps.size());
                apps.append(fromFile(file));
            }
        }
    }
    return apps;
}

} // namespace AppImageSource
