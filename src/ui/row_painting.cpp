/*
 * Paints the pieces of a list row for the delegates: background, text, colours and check box. The
 * helpers keep no state between calls. Text colours pass through rowPalette, which picks the
 * palette's group from the row's state, and isSelected decides between the normal and the
 * highlighted role.
 */
#include "ui/row_painting.h"

#include "ui/text_style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace RowPainting {

int lineHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

void drawBackground(QPainter* painter, const QStyleOptionViewItem& option) {
    // A copy stripped of text, icon, check box and focus flag leaves the style only the row's
    // background to draw.
    QStyleOptionViewItem background = option;
    background.text.clear();
    background.icon = {};
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    background.state &= ~QStyle::State_HasFocus;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    if (!option.state.testFlag(QStyle::State_HasFocus) || !option.widget ||
        !option.widget->hasFocus())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // On a selected row the background already has the highlight colour, so the ring takes the
    // colour of highlighted text to stand out.
    const QColor ring =
        option.palette.color(isSelected(option) ? QPalette::HighlightedText : QPalette::Highlight);
    painter->setPen(QPen(ring, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option.rect).adjusted(2, 2, -2, -2), 4, 4);
    painter->restore();
}

void drawLine(QPainter* painter, const QRect& rect, const QFont& font, const QColor& colour,
              const QString& text, Qt::TextElideMode elide, Qt::Alignment alignment) {
    const QFontMetrics metrics(font);
    // Font and pen stay changed on the painter afterwards; there is no save and restore here.
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(rect, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                      metrics.elidedText(text, elide, rect.width()));
}

bool isSelected(const QStyleOptionViewItem& option) {
    return option.state.testFlag(QStyle::State_Selected);
}

namespace {

// A window behind another shows its selection in the calmer inactive colours, and its text
// must follow, or white stays on a pale grey. The style goes by the state, not by the group
// the palette happens to be in.
QPalette rowPalette(const QStyleOptionViewItem& option) {
    QPalette palette = option.palette;
    // Disabled wins over active, and an enabled row in a window that is not active gets the
    // inactive group.
    palette.setCurrentColorGroup(!option.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                 : option.state.testFlag(QStyle::State_Active)
                                     ? QPalette::Active
                                     : QPalette::Inactive);
    return palette;
}

} // namespace

QColor textColour(const QStyleOptionViewItem& option) {
    return rowPalette(option).color(isSelected(option) ? QPalette::HighlightedText
                                                       : QPalette::Text);
}

QColor secondaryColour(const QStyleOptionViewItem& option) {
    return TextStyle::secondary(rowPalette(option), isSelected(option));
}

void drawCheckBox(QPainter* painter, const QRect& area, const QPalette& palette, bool enabled,
                  bool checked) {
    const int side = std::min(14, std::min(area.width(), area.height()));
    // In a 22 by 22 area at the origin, side is 14 and the integer centre 10, so the box starts at
    // 3.5. The half pixel puts the one pixel outline exactly on a pixel row instead of blurring it
    // across two.
    const QRectF box(area.center().x() - side / 2.0 + 0.5, area.center().y() - side / 2.0 + 0.5,
                     side, side);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(enabled ? 1.0 : 0.4);
    if (checked) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette.color(QPalette::Active, QPalette::Highlight));
    } else {
        painter->setPen(QPen(TextStyle::secondary(palette), 1));
        painter->setBrush(palette.color(QPalette::Base));
    }
    painter->drawRoundedRect(box, 3, 3);
    if (checked) {
        QPen tick(palette.color(QPalette::Active, QPalette::HighlightedText), 1.8);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        painter->setPen(tick);
        painter->setBrush(Qt::NoBrush);
        // The three corners are fractions of the side, so the tick scales with the box: at 14 it
        // starts 3.36 from the left and 7.28 from the top.
        const QPointF points[] = {{box.left() + side * 0.24, box.top() + side * 0.52},
                                  {box.left() + side * 0.42, box.top() + side * 0.70},
                                  {box.left() + side * 0.76, box.top() + side * 0.30}};
        painter->drawPolyline(points, 3);
    }
    painter->restore();
}

} // namespace RowPainting
