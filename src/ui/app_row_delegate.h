#pragma once

#include <QStyledItemDelegate>

namespace Platform {
class IconCache;
}

// Draws one application of the sidebar: its icon, its name and, dimmed below, its bundle
// identifier; and the title of the section of removed applications.
class AppRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    AppRowDelegate(Platform::IconCache* icons, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintHeading(QPainter* painter, const QStyleOptionViewItem& option,
                      const QString& title) const;

    Platform::IconCache* m_icons;
};
