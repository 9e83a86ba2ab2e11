#pragma once

#include "base/file_path.h"

#include <QStyledItemDelegate>

namespace Platform {
class IconCache;
}

// Draws the leftover list: a heading per category, and per item its check box, icon, name,
// folder and reason, the lock of system-wide items, the size and the reveal button. The check
// box and the button react to the mouse, the check box also to Space.
class LeftoverRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    LeftoverRowDelegate(Platform::IconCache* icons, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

Q_SIGNALS:
    void revealRequested(const FilePath& item);

private:
    struct Geometry;
    static Geometry geometry(const QStyleOptionViewItem& option, const QModelIndex& index);

    void paintHeading(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const;
    void paintItem(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;
    static void toggle(QAbstractItemModel* model, const QModelIndex& index);

    Platform::IconCache* m_icons;
};
