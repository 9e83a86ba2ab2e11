/*
 * Paints a removal as a title line over a detail line, with a Put Back button at the end of the
 * row. The button is no widget: paint() draws its picture and editorEvent() answers clicks at the
 * same place, both taking the rectangle from buttonRect(). Whether it works is read from
 * canPutBackRole in both, so its look and its response agree.
 */
#include "ui/recent_removal_row_delegate.h"

#include "ui/recent_removals_list_model.h"
#include "ui/row_button.h"
#include "ui/row_painting.h"
#include "ui/text_style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int padding = 8;
constexpr int spacing = 8;

QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

// Sized from the option's font, with 24 pixels beyond the text in width and 10 beyond the line in
// height.
QRect RecentRemovalRowDelegate::buttonRect(const QStyleOptionViewItem& option) {
    const QFontMetrics metrics(option.font);
    return RowButton::atEnd(option.rect,
                            {metrics.horizontalAdvance(buttonText()) + 24, metrics.height() + 10},
                            padding);
}

// Two lines, the 2 pixel gap that paint() leaves between them, and the padding above and below.
QSize RecentRemovalRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
    return {option.rect.width(), RowPainting::lineHeight(TextStyle::callout()) + 2 +
                                     RowPainting::lineHeight(TextStyle::caption()) + 2 * padding};
}

void RecentRemovalRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    painter->save();
    RowPainting::drawBackground(painter, option);
    const QRect button = buttonRect(option);
    // The text ends one spacing before the button. With the row at 0 and the button at 300, it
    // starts at 8 and is 284 wide, so it stops at 292.
    const QRect text(option.rect.left() + padding, option.rect.top() + padding,
                     button.left() - spacing - option.rect.left() - padding,
                     option.rect.height() - 2 * padding);
    const int titleHeight = RowPainting::lineHeight(TextStyle::callout());
    RowPainting::drawLine(painter, QRect(text.left(), text.top(), text.width(), titleHeight),
                          TextStyle::callout(), RowPainting::textColour(option),
                          index.data().toString(), Qt::ElideRight);
    RowPainting::drawLine(
        painter,
        QRect(text.left(), text.top() + titleHeight + 2, text.width(),
              RowPainting::lineHeight(TextStyle::caption())),
        TextStyle::caption(), TextStyle::secondary(option.palette, RowPainting::isSelected(option)),
        index.data(RecentRemovalsListModel::detailRole).toString(), Qt::ElideRight);
    // Filled in by hand, as no real button supplies these values. Without State_Enabled the style
    // draws it as disabled.
    QStyleOptionButton push;
    push.rect = button;
    push.text = buttonText();
    push.palette = option.palette;
    push.state = QStyle::State_Raised;
    if (index.data(RecentRemovalsListModel::canPutBackRole).toBool())
        push.state |= QStyle::State_Enabled;
    styleOf(option)->drawControl(QStyle::CE_PushButton, &push, painter, option.widget);
    painter->restore();
}

bool RecentRemovalRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                           const QStyleOptionViewItem& option,
                                           const QModelIndex& index) {
    // A row with nothing to put back leaves the event to the view, even over its disabled button.
    if (!index.data(RecentRemovalsListModel::canPutBackRole).toBool())
        return false;
    // The entry's id is read only when the click is carried out, and whoever is connected to the
    // signal does the work.
    return RowButton::takesClick(event, buttonRect(option), [&] {
        Q_EMIT putBackRequested(index.data(RecentRemovalsListModel::idRole).toString());
    });
}
