#include "cli/named_items.h"

#include "removal/safety_guard.h"
#include "scan/disk_size.h"

QList<Leftover> namedItems(const QStringList& paths) {
    QList<FilePath> urls;
    for (const QString& path : paths)
        urls.append(FilePath(path));
    const QList<qint64> sizes = DiskSize::ofEach(urls);
    QList<Leftover> items;
    for (qsizetype i = 0; i < urls.size(); ++i) {
        Leftover item;
        item.url = urls[i];
        item.size = sizes[i];
        item.category = SafetyGuard::isApplicationBundle(urls[i]) ? LeftoverCategory::application
                                                                  : LeftoverCategory::caches;
        items.append(item);
    }
    return items;
}
