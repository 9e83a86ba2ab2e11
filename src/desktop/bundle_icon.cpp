#include "desktop/bundle_icon.h"

#include "platform/property_list_file.h"

#include <QFileInfo>
#include <QImageReader>

namespace Platform {

namespace {

// Enough for any real icon file; a bundle is not trusted to be honest about its contents.
constexpr qint64 largestIconFile = 32 * 1024 * 1024;
constexpr int wantedPixels = 128;

std::optional<QString> declaredIconPath(const FilePath& bundle) {
    const auto info =
        PropertyList::dictionaryFromFile(bundle.appending("Contents/Info.plist").path());
    if (!info)
        return std::nullopt;
    QString name = info->value(QStringLiteral("CFBundleIconFile")).toString();
    // The name must stay inside Resources.
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
        return std::nullopt;
    if (FilePath(name).extension().isEmpty())
        name += QStringLiteral(".icns");
    return bundle.appending(QStringLiteral("Contents/Resources/") + name).path();
}

// A link or a special file (a FIFO would block the reader forever) is no icon.
bool isPlainSmallFile(const QString& path) {
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile() && info.size() <= largestIconFile;
}

// Icon files hold several sizes: the smallest that is still sharp at the wanted size.
void jumpToBestImage(QImageReader& reader) {
    int best = -1;
    int bestWidth = 0;
    for (int index = 0; index < reader.imageCount() && reader.jumpToImage(index); ++index) {
        const int width = reader.size().width();
        const bool better = bestWidth < wantedPixels ? width > bestWidth
                                                     : width >= wantedPixels && width < bestWidth;
        if (better) {
            best = index;
            bestWidth = width;
        }
    }
    reader.jumpToImage(std::max(best, 0));
}

} // namespace

std::optional<QImage> bundleIcon(const FilePath& bundle) {
    const auto path = declaredIconPath(bundle);
    if (!path || !isPlainSmallFile(*path))
        return std::nullopt;
    QImageReader reader(*path);
    if (reader.imageCount() > 1)
        jumpToBestImage(reader);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace Platform
