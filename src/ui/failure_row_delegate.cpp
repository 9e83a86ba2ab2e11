#include "ui/failure_row_delegate.h"

#include "platform/gui/system_symbol.h"
#include "ui/failure_list_model.h"
#include "ui/row_painting.h"
#include "ui/text_style.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int buttonSize = 22;
constexpr int spacing = 8;
constexpr int padding = 6;

int lineHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

QRect textArea(const QStyleOptionViewItem& option) {
    return option.rect.adjusted(padding, padding, -(padding + buttonSize + spacing), -padding);
}

// Row heights depend on how many lines a path takes at the list's width.
int textWidth(const QStyleOptionViewItem& option) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    return std::max(100, width - 2 * padding - buttonSize - spacing);
}

} // namespace

QStringList FailureRowDelegate::pathLines(const QString& path, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(path) <= width)
        return {path};
    // The longest beginning that fits; beginnings only grow wider as they get longer.
    qsizetype fitting = 1;
    qsizetype tooLong = path.size();
    while (tooLong - fitting > 1) {
        const qsizetype middle = (fitting + tooLong) / 2;
        (metrics.horizontalAdvance(path.left(middle)) <= width ? fitting : tooLong) = middle;
    }
    return {path.left(fitting), metrics.elidedText(path.mid(fitting), Qt::ElideMiddle, width)};
}

QSize FailureRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const int width = textWidth(option);
    const auto lines = pathLines(index.data().toString(), TextStyle::callout(), width).size();
    return {width, int(lines) * lineHeight(TextStyle::callout()) + 2 +
                       lineHeight(TextStyle::caption()) + 2 * padding};
}

QRect FailureRowDelegate::revealRect(const QStyleOptionViewItem& option) {
    const QRect area = option.rect.adjusted(padding, 0, -padding, 0);
    return {area.right() + 1 - buttonSize, area.center().y() - buttonSize / 2, buttonSize,
            buttonSize};
}

void FailureRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->save();
    RowPainting::drawBackground(painter, option);
    const bool selected = RowPainting::isSelected(option);
    const QRect area = textArea(option);
    const QStringList lines =
        pathLines(index.data().toString(), TextStyle::callout(), area.width());
    const int pathHeight = lineHeight(TextStyle::callout());
    int top = area.center().y() -
              (int(lines.size()) * pathHeight + 2 + lineHeight(TextStyle::caption())) / 2 + 1;
    for (const QString& line : lines) {
        RowPainting::drawLine(painter, QRect(area.left(), top, area.width(), pathHeight),
                              TextStyle::callout(), RowPainting::textColour(option), line,
                              Qt::ElideNone);
        top += pathHeight;
    }
    const QColor secondary = TextStyle::secondary(option.palette, selected);
    RowPainting::drawLine(
        painter, QRect(area.left(), top + 2, area.width(), lineHeight(TextStyle::caption())),
        TextStyle::caption(), secondary, index.data(FailureListModel::reasonRole).toString(),
        Qt::ElideRight);
    Platform::systemSymbol(QStringLiteral("magnifyingglass"), secondary)
        .paint(painter, revealRect(option).adjusted(4, 4, -4, -4));
    painter->restore();
}

bool FailureRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton ||
        !revealRect(option).contains(mouse->position().toPoint()))
        return false;
    if (event->type() == QEvent::MouseButtonRelease)
        Q_EMIT revealRequested(FileUrl(index.data().toString()));
    return true;
}

bool FailureRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QRect reveal = revealRect(option);
    if (reveal.contains(event->pos()))
        QToolTip::showText(event->globalPos(), QStringLiteral("Show in Finder"), view, reveal);
    else
        QToolTip::showText(event->globalPos(), index.data().toString(), view, option.rect);
    return true;
}
