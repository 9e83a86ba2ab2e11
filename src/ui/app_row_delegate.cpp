/*
 * Lays out and paints a sidebar row from the roles of AppListModel: icon at the left, name and
 * size on the first line, secondary text on the second. sizeHint() and paint() share textHeight()
 * and the constants below, so a change to one of these moves both the row's height and its
 * contents.
 */
#include "ui/app_row_delegate.h"

#include "desktop/icon_cache.h"
#include "ui/app_list_model.h"
#include "ui/row_painting.h"
#include "ui/text_style.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int iconSize = 32;
constexpr int spacing = 10;
constexpr int verticalPadding = 2;
constexpr int lineSpacing = 1;
constexpr int horizontalInset = 8;

int textHeight() {
    return QFontMetrics(TextStyle::body()).height() + lineSpacing +
           QFontMetrics(TextStyle::caption()).height();
}

} // namespace

AppRowDelegate::AppRowDelegate(Platform::IconCache* icons, QObject* parent)
    : QStyledItemDelegate(parent), m_icons(icons) {}

// The width is 8 * 2 + 32 + 10 + 120 = 178. With text 36 high, the height is 36 + 4 + 4 = 44.
QSize AppRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // Enough width for the icon and a short name; the list stretches rows to its width.
    return {horizontalInset * 2 + iconSize + spacing + 120,
            std::max(iconSize, textHeight()) + 2 * verticalPadding + 4};
}

void AppRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    painter->save();
    RowPainting::drawBackground(painter, option);
    const QRect area =
        option.rect.adjusted(horizontalInset, verticalPadding, -horizontalInset, -verticalPadding);
    // QRect's centre rounds down for an even height, hence the + 1: an area from 2 to 37 has its
    // centre at 19, so the icon covers 4 to 35 with two pixels free on both sides.
    const QRect iconRect(area.left(), area.center().y() - iconSize / 2 + 1, iconSize, iconSize);
    const FilePath path(index.data(AppListModel::iconPathRole).toString());
    m_icons->icon(path).paint(painter, iconRect);

    const int textLeft = iconRect.right() + 1 + spacing;
    const int top = area.center().y() - textHeight() / 2 + 1;
    const int nameHeight = QFontMetrics(TextStyle::body()).height();
    QRect nameRect(textLeft, top, area.right() - textLeft, nameHeight);
    // Takes the name's width before the size cuts it, so the second line keeps the full width.
    const QRect secondRect(textLeft, top + nameHeight + lineSpacing, nameRect.width(),
                           QFontMetrics(TextStyle::caption()).height());
    // The size keeps its place at the right edge; a long name gives way to it.
    if (const QString size = index.data(AppListModel::sizeTextRole).toString(); !size.isEmpty()) {
        const int sizeWidth = QFontMetrics(TextStyle::caption()).horizontalAdvance(size);
        // The extra pixel makes both rectangles end at the same right edge. With that edge at 280
        // and a size 50 wide, the size covers 230 to 280 and the name then ends at 220.
        const QRect sizeRect(nameRect.right() - sizeWidth, nameRect.top(), sizeWidth + 1,
                             nameRect.height());
        RowPainting::drawLine(painter, sizeRect, TextStyle::caption(),
                              RowPainting::secondaryColour(option), size);
        nameRect.setRight(sizeRect.left() - spacing);
    }
    RowPainting::drawLine(painter, nameRect, TextStyle::body(), RowPainting::textColour(option),
                          index.data(Qt::DisplayRole).toString(), Qt::ElideRight);
    RowPainting::drawLine(painter, secondRect, TextStyle::caption(),
                          RowPainting::secondaryColour(option),
                          index.data(AppListModel::secondaryTextRole).toString());
    painter->restore();
}
