/*
 * Finds the picture for a desktop entry by reading its Icon value and trying files on disk. An
 * absolute path is loaded directly; a bare name is searched for in the icon folders of the data
 * folder the entry lies in. Both ways end in imageAt, which refuses unsuitable files before
 * decoding them.
 */
#include "desktop/desktop_entry_icon.h"

#include "platform/desktop_entry_file.h"

#include <QFileInfo>
#include <QImageReader>

namespace Platform {

namespace {

constexpr qint64 largestIconFile = 8 * 1024 * 1024;

std::optional<QImage> imageAt(const QString& path) {
    const QFileInfo info(path);
    // isFile follows links, so links need their own test; a missing file, a folder or a FIFO fails
    // isFile before the reader could open it.
    if (info.isSymLink() || !info.isFile() || info.size() > largestIconFile)
        return std::nullopt;
    QImageReader reader(path);
    // Scalable icons are drawn at the size the sidebar and header need.
    if (reader.supportsOption(QImageIOHandler::ScaledSize) && path.endsWith(u".svg"))
        reader.setScaledSize(QSize(128, 128));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

// The largest sizes first: the header shows the icon at 56 points on a double-density screen.
std::optional<QImage> themeImage(const FilePath& share, const QString& name) {
    static const QStringList folders{"icons/hicolor/256x256/apps", "icons/hicolor/128x128/apps",
                                     "icons/hicolor/scalable/apps", "icons/hicolor/64x64/apps",
                                     "icons/hicolor/48x48/apps",    "pixmaps"};
    // The folder is the outer loop, so a larger folder's file wins whatever its format: an XPM
    // under 256x256 comes before a PNG under 128x128.
    for (const QString& folder : folders) {
        for (const char* extension : {".png", ".svg", ".xpm"}) {
            const QString file = share.appending(folder).appending(name + QLatin1String(extension)).path();
            if (std::optional<QImage> image = imageAt(file))
                return image;
        }
    }
    return std::nullopt;
}

} // namespace

DesktopEntryIcon desktopEntryIcon(const FilePath& entry) {
    DesktopEntryIcon icon;
    const std::optional<DesktopEntry> read = DesktopEntryFile::read(entry.path());
    const QString name = read ? read->value(QStringLiteral("Icon")).value_or(QString()).trimmed()
                              : QString();
    if (name.isEmpty())
        return icon;
    if (name.startsWith(u'/')) {
        icon.image = imageAt(name);
        return icon;
    }
    if (name.contains(u'/'))
        return icon; // a relative path names nothing the standard allows
    // Set even when no file is found below, so that the caller can still ask the icon theme for
    // the name.
    icon.themeName = name;
    // Dropping two components leads from /usr/share/applications/a.desktop to /usr/share.
    icon.image = themeImage(entry.deletingLastComponent().deletingLastComponent(), name);
    return icon;
}

} // namespace Platform
