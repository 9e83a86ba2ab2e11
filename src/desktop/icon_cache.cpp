#include "desktop/icon_cache.h"

#include "desktop/bundle_icon.h"
#include "desktop/desktop_entry_icon.h"
#include "platform/file_system.h"

#include <QFileIconProvider>
#include <QFutureWatcher>
#include <QMimeDatabase>
#include <QPixmap>
#include <QtConcurrent>

namespace Platform {

namespace {

enum class ItemKind { application, folder, file };

// What a worker thread finds out about an item; icons themselves are made on the main
// thread, which alone may create pixmaps.
struct IconDescription {
    ItemKind kind = ItemKind::file;
    std::optional<QImage> image;
    QString mimeIconName;
    QString genericMimeIconName;
    QString themeIconName; // a desktop entry's icon, when the entry's folders have no file of it
};

IconDescription describe(const FilePath& url) {
    IconDescription description;
    const QString& path = url.path();
    if (FileSystem::isRealDirectory(path)) {
        description.kind = url.extension().compare(u"app", Qt::CaseInsensitive) == 0
                               ? ItemKind::application
                               : ItemKind::folder;
        if (description.kind == ItemKind::application)
            description.image = bundleIcon(url);
        return description;
    }
    // A desktop's application is shown with its menu entry's icon.
    if (url.extension() == u"desktop") {
        description.kind = ItemKind::application;
        DesktopEntryIcon icon = desktopEntryIcon(url);
        description.image = std::move(icon.image);
        description.themeIconName = icon.themeName;
        return description;
    }
    // An AppImage that left no menu entry is still an application, not a document.
    if (url.extension().compare(u"AppImage", Qt::CaseInsensitive) == 0) {
        description.kind = ItemKind::application;
        return description;
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    description.mimeIconName = type.iconName();
    description.genericMimeIconName = type.genericIconName();
    return description;
}

QIcon genericIcon(QAbstractFileIconProvider::IconType type) {
    static const QFileIconProvider provider;
    return provider.icon(type);
}

QIcon iconFor(const IconDescription& description) {
    if (description.image)
        return QIcon(QPixmap::fromImage(*description.image));
    switch (description.kind) {
    case ItemKind::application:
        if (!description.themeIconName.isEmpty())
            return QIcon::fromTheme(description.themeIconName, IconCache::genericApplicationIcon());
        return IconCache::genericApplicationIcon();
    case ItemKind::folder:
        return genericIcon(QAbstractFileIconProvider::Folder);
    case ItemKind::file:
        break;
    }
    return QIcon::fromTheme(description.mimeIconName,
                            QIcon::fromTheme(description.genericMimeIconName,
                                             genericIcon(QAbstractFileIconProvider::File)));
}

} // namespace

IconCache::IconCache(QObject* parent) : QObject(parent) {
    // Its own few threads, so that icons do not queue behind a long scan.
    m_pool.setMaxThreadCount(2);
}

IconCache::~IconCache() {
    m_pool.clear();
    m_pool.waitForDone();
}

QIcon IconCache::genericApplicationIcon() {
    static const QIcon icon = QIcon::fromTheme(QStringLiteral("application-x-executable"),
                                               QIcon(QStringLiteral(":/symbols/app.svg")));
    return icon;
}

QIcon IconCache::icon(const FilePath& url) {
    const QString& path = url.path();
    if (const auto found = m_icons.constFind(path); found != m_icons.constEnd())
        return *found;
    if (!m_pending.contains(path)) {
        m_pending.insert(path);
        // A watcher owned by the cache rather than QFuture::then with a context, which in
        // Qt 6.4 races with the destruction of that context.
        auto* watcher = new QFutureWatcher<IconDescription>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, path] {
            watcher->deleteLater();
            m_pending.remove(path);
            m_icons.insert(path, iconFor(watcher->result()));
            Q_EMIT iconLoaded(path);
        });
        watcher->setFuture(QtConcurrent::run(&m_pool, describe, url));
    }
    return url.extension().compare(u"app", Qt::CaseInsensitive) == 0 || url.extension() == u"desktop"
               ? genericApplicationIcon()
               : genericIcon(QAbstractFileIconProvider::File);
}

} // namespace Platform
