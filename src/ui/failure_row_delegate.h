#pragma once

#include "base/file_path.h"

#include <QStyledItemDelegate>

// Draws one failure of a removal report: the full path on up to two lines, shortened in the
// middle, the reason below it, and the reveal button.
class FailureRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The path as two lines at most: the first filled from the start, the second shortened
    // in the middle, so that the beginning and the end stay visible.
    static QStringList pathLines(const QString& path, const QFont& font, int width);

Q_SIGNALS:
    void revealRequested(const FilePath& item);

private:
    static QRect revealRect(const QStyleOptionViewItem& option);
};
