#pragma once

#include "base/file_path.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QThreadPool>

namespace Platform {

// Icons of application bundles and leftover items, looked up on a worker thread so that
// painting a list never waits for the disk. Until an icon has been looked up, and wherever
// there is none, the generic icon of its kind stands in.
class IconCache : public QObject {
    Q_OBJECT

public:
    explicit IconCache(QObject* parent = nullptr);
    ~IconCache() override;

    // The icon known so far for the item at `url`; asks for the real one on first use.
    QIcon icon(const FilePath& url);
    // What stands in for an application without an icon of its own.
    static QIcon genericApplicationIcon();

Q_SIGNALS:
    void iconLoaded(const QString& path);

private:
    QHash<QString, QIcon> m_icons;
    QSet<QString> m_pending;
    QThreadPool m_pool;
};

} // namespace Platform
