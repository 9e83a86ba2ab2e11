#include "ui/row_painting.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace RowPainting {

void drawBackground(QPainter* painter, const QStyleOptionViewItem& option) {
    QStyleOptionViewItem background = option;
    background.text.clear();
    background.icon = {};
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
}

void drawLine(QPainter* painter, const QRect& rect, const QFont& font, const QColor& colour,
              const QString& text, Qt::TextElideMode elide, Qt::Alignment alignment) {
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(rect, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                      metrics.elidedText(text, elide, rect.width()));
}

bool isSelected(const QStyleOptionViewItem& option) {
    return option.state.testFlag(QStyle::State_Selected);
}

QColor textColour(const QStyleOptionViewItem& option) {
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    return option.palette.color(group,
                                isSelected(option) ? QPalette::HighlightedText : QPalette::Text);
}

} // namespace RowPainting
