/*
 * Measures and paints rows of a wrapped path with a reason below, and handles clicks and hover
 * help on the button drawn in each. sizeHint and paint both break the path with pathLines, so a
 * row is high enough only while both use the same width. The button is painted, not a widget, so
 * painting, clicking and help all take its place from revealRect.
 */
#include "ui/failure_row_delegate.h"

#include "ui/failure_list_model.h"
#include "ui/reveal_button.h"
#include "ui/row_button.h"
#include "ui/row_painting.h"
#include "ui/text_style.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int spacing = 8;
constexpr int padding = 6;

// The right side gives up the button, its padding and a gap, so text never runs under the button.
QRect textArea(const QStyleOptionViewItem& option) {
    return option.rect.adjusted(padding, padding, -(padding + RevealButton::size + spacing),
                                -padding);
}

// Row heights depend on how many lines a path takes at the list's width.
int textWidth(const QStyleOptionViewItem& option) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    // Takes off the same margins as textArea; if one changes, so must the other, or rows are
    // measured for different line breaks than those painted. The floor of 100 keeps the width
    // positive in a very narrow view.
    return std::max(100, width - 2 * padding - RevealButton::size - spacing);
}

} // namespace

QStringList FailureRowDelegate::pathLines(const QString& path, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(path) <= width)
        return {path};
    // The longest beginning that fits; beginnings only grow wider as they get longer.
    qsizetype fitting = 1;
    // The whole path is known not to fit, so it is a valid upper bound. The lower bound of 1 is
    // not measured: the first line gets one character even where that is too wide.
    qsizetype tooLong = path.size();
    // Halves the gap until the bounds are neighbours. With 10 characters of which 6 fit, the
    // bounds go from 1 and 10 to 5 and 10, 5 and 7, then 6 and 7, and the first line takes 6.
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
    // The 2 is the gap between path and reason, which paint adds again above the reason.
    return {width, int(lines) * RowPainting::lineHeight(TextStyle::callout()) + 2 +
                       RowPainting::lineHeight(TextStyle::caption()) + 2 * padding};
}

QRect FailureRowDelegate::revealRect(const QStyleOptionViewItem& option) {
    return RowButton::atEnd(option.rect, {RevealButton::size, RevealButton::size}, padding);
}

void FailureRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->save();
    RowPainting::drawBackground(painter, option);
    const QRect area = textArea(option);
    const QStringList lines =
        pathLines(index.data().toString(), TextStyle::callout(), area.width());
    const int pathHeight = RowPainting::lineHeight(TextStyle::callout());
    // Centres the text block in the area. The 1 makes up for QRect::center() rounding down: an
    // area from 6 to 45 has its centre at 25, and a block 40 high starts at 25 - 20 + 1 = 6, the
    // area's own top.
    int top =
        area.center().y() -
        (int(lines.size()) * pathHeight + 2 + RowPainting::lineHeight(TextStyle::caption())) / 2 +
        1;
    for (const QString& line : lines) {
        // No eliding here, as pathLines has already cut the lines to this width.
        RowPainting::drawLine(painter, QRect(area.left(), top, area.width(), pathHeight),
                              TextStyle::callout(), RowPainting::textColour(option), line,
                              Qt::ElideNone);
        top += pathHeight;
    }
    const QColor secondary = RowPainting::secondaryColour(option);
    RowPainting::drawLine(
        painter,
        QRect(area.left(), top + 2, area.width(), RowPainting::lineHeight(TextStyle::caption())),
        TextStyle::caption(), secondary, index.data(FailureListModel::reasonRole).toString(),
        Qt::ElideRight);
    RevealButton::paint(painter, revealRect(option), secondary);
    painter->restore();
}

bool FailureRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    return RowButton::takesClick(event, revealRect(option), [&] {
        // The path is rebuilt from the display role, so that role has to stay the full,
        // unshortened path.
        Q_EMIT revealRequested(FilePath(index.data().toString()));
    });
}

bool FailureRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QRect reveal = revealRect(option);
    if (reveal.contains(event->pos()))
        QToolTip::showText(event->globalPos(), RevealButton::help(), view, reveal);
    else
        QToolTip::showText(event->globalPos(), index.data().toString(), view, option.rect);
    return true;
}
