#pragma once

#include <QStyledItemDelegate>

// Draws one recorded removal: its applications, when it happened and what of it is in the
// Trash, and a Put Back button while anything is.
class RecentRemovalRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static QString buttonText() { return QStringLiteral("Put Back"); }

Q_SIGNALS:
    void putBackRequested(const QString& entryID);

private:
    static QRect buttonRect(const QStyleOptionViewItem& option);
};
