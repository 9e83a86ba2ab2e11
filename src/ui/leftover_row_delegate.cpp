/*
 * Paints the rows of the leftover list and turns clicks, keys and hovering on them into actions.
 * No row state is kept here: geometry() works out the rectangles anew from the option and the
 * index at each call, so what is drawn and what answers the mouse agree as long as both go through
 * it. A toggle goes to the model through setData, a reveal leaves as a signal. Headings branch off
 * at the start of sizeHint, paint and editorEvent, and get the base class's behaviour in
 * helpEvent.
 */
#include "ui/leftover_row_delegate.h"

#include "desktop/icon_cache.h"
#include "desktop/system_symbol.h"
#include "ui/leftover_list_model.h"
#include "ui/reveal_button.h"
#include "ui/row_button.h"
#include "ui/row_painting.h"
#include "ui/text_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int iconSize = 22;
constexpr int symbolSize = 14;
constexpr int spacing = 10;
constexpr int verticalPadding = 2;
constexpr int lineSpacing = 1;
constexpr int horizontalInset = 10;
constexpr int headingTopPadding = 10;

const QString lockHelp =
    QStringLiteral("System-wide item \u2013 may require an administrator password");

// The three text lines of an item with the two gaps between them. geometry() centres the stack by
// this height and sizeHint() reserves room for it, so a line whose font changes must change here,
// in geometry() and in paintItem() alike.
int textStackHeight() {
    return RowPainting::lineHeight(TextStyle::body()) +
           RowPainting::lineHeight(TextStyle::caption()) +
           RowPainting::lineHeight(TextStyle::smallCaption()) + 2 * lineSpacing;
}

// The widest size text, so that sizes line up in one column whatever their digits.
int sizeColumnWidth() {
    const QFontMetrics metrics(TextStyle::body());
    // Measured in the body font because paintItem() draws the size in it. That text is drawn
    // without eliding, so the column has to be wide enough from the start.
    return std::max(metrics.horizontalAdvance(QStringLiteral("888.88 MB")),
                    metrics.horizontalAdvance(QStringLiteral("Zero KB")));
}

int checkBoxSize(const QStyleOptionViewItem& option) {
    // An option may come without a widget; the application's style then stands in.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
}

bool isHeading(const QModelIndex& index) {
    return index.data(LeftoverListModel::isHeadingRole).toBool();
}

} // namespace

// Where each part of an item row goes; paint, clicks and hover help share it.
struct LeftoverRowDelegate::Geometry {
    // All rectangles are in the coordinates of option.rect, which are also those of the mouse
    // positions they are tested against.
    QRect checkBox;
    QRect icon;
    QRect name;
    QRect folder;
    QRect explanation;
    QRect lock; // empty unless the item is system-wide
    QRect size;
    QRect reveal;
};

// The icon cache is borrowed and used each time an item is painted, so it must outlive the
// delegate.
LeftoverRowDelegate::LeftoverRowDelegate(Platform::IconCache* icons, QObject* parent)
    : QStyledItemDelegate(parent), m_icons(icons) {}

// Places the check box and icon from the left and the reveal button, size and lock from the right;
// the text lines get what is left between them. Only the lock depends on the item, so the other
// controls line up down the list.
LeftoverRowDelegate::Geometry LeftoverRowDelegate::geometry(const QStyleOptionViewItem& option,
                                                            const QModelIndex& index) {
    const QRect area =
        option.rect.adjusted(horizontalInset, verticalPadding, -horizontalInset, -verticalPadding);
    // QRect::center() rounds down, hence the 1. In an area of 40 pixels from 0 the centre is 19
    // and middle is 20, so a 22 pixel icon covers 9 to 30 and leaves 9 pixels on either side.
    const int middle = area.center().y() + 1;
    const auto centred = [middle](int left, int width, int height) {
        return QRect(left, middle - height / 2, width, height);
    };
    Geometry g;
    const int box = checkBoxSize(option);
    g.checkBox = centred(area.left(), box, box);
    // QRect::right() is the last pixel inside, not the edge, so 1 is added before the gap. A 16
    // pixel box at 10 has its right at 25, and the icon starts at 36.
    g.icon = centred(g.checkBox.right() + 1 + spacing, iconSize, iconSize);
    g.reveal =
        centred(area.right() + 1 - RevealButton::size, RevealButton::size, RevealButton::size);
    g.size = centred(g.reveal.left() - spacing - sizeColumnWidth(), sizeColumnWidth(),
                     RowPainting::lineHeight(TextStyle::body()));
    // The edge the text must stop at. It moves further left when a lock is placed.
    int textRight = g.size.left() - spacing;
    // Without a lock the rectangle stays default-constructed: it is empty and contains no point,
    // which paintItem() and helpEvent() rely on.
    if (index.data(LeftoverListModel::isSystemLocationRole).toBool()) {
        g.lock = centred(textRight - symbolSize, symbolSize, symbolSize);
        textRight = g.lock.left() - spacing;
    }
    const int left = g.icon.right() + 1 + spacing;
    // In a very narrow row the right-hand parts can pass the icon; the text then gets no width
    // instead of a negative one.
    const int width = std::max(0, textRight - left);
    int top = middle - textStackHeight() / 2;
    g.name = QRect(left, top, width, RowPainting::lineHeight(TextStyle::body()));
    top += g.name.height() + lineSpacing;
    g.folder = QRect(left, top, width, RowPainting::lineHeight(TextStyle::caption()));
    top += g.folder.height() + lineSpacing;
    g.explanation = QRect(left, top, width, RowPainting::lineHeight(TextStyle::smallCaption()));
    return g;
}

// Only the height tells the two kinds of row apart; the width is a fixed figure that ignores the
// text. The 6 extra pixels of an item are not taken off in geometry(), so centring spreads them
// above and below the content.
QSize LeftoverRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    if (isHeading(index))
        return {200, headingTopPadding + RowPainting::lineHeight(TextStyle::headline()) + 4};
    return {200, std::max(iconSize, textStackHeight()) + 2 * verticalPadding + 6};
}

void LeftoverRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    painter->save();
    if (isHeading(index))
        paintHeading(painter, option, index);
    else
        paintItem(painter, option, index);
    painter->restore();
}

void LeftoverRowDelegate::paintHeading(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    // With several applications shown, each one's name heads its categories.
    const bool namesApp = index.data(LeftoverListModel::isAppHeadingRole).toBool();
    QFont font = namesApp ? TextStyle::headline() : TextStyle::caption();
    font.setWeight(QFont::DemiBold);
    const QRect rect =
        option.rect.adjusted(horizontalInset, headingTopPadding, -horizontalInset, 0);
    // A heading takes no focus and so counts as disabled to the view; it must not look it.
    QPalette palette = option.palette;
    palette.setCurrentColorGroup(option.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive);
    RowPainting::drawLine(painter, rect, font,
                          namesApp ? palette.color(QPalette::Text) : TextStyle::secondary(palette),
                          index.data(Qt::DisplayRole).toString(), Qt::ElideRight);
}

void LeftoverRowDelegate::paintItem(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    RowPainting::drawBackground(painter, option);
    const Geometry g = geometry(option, index);
    const bool selected = RowPainting::isSelected(option);
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;

    RowPainting::drawCheckBox(painter, g.checkBox, option.palette, enabled,
                              index.data(Qt::CheckStateRole).value<Qt::CheckState>() ==
                                  Qt::Checked);

    m_icons->icon(FilePath(index.data(LeftoverListModel::pathRole).toString()))
        .paint(painter, g.icon, Qt::AlignCenter, mode);
    const QColor secondary = RowPainting::secondaryColour(option);
    RowPainting::drawLine(painter, g.name, TextStyle::body(), RowPainting::textColour(option),
                          index.data(Qt::DisplayRole).toString());
    RowPainting::drawLine(painter, g.folder, TextStyle::caption(), secondary,
                          index.data(LeftoverListModel::folderRole).toString());
    const bool recommended = index.data(LeftoverListModel::isRecommendedRole).toBool();
    QColor review = TextStyle::caution(option.palette);
    // Every line of a row that does not react dims, not its name alone.
    if (!enabled)
        review.setAlphaF(0.5);
    // The caution colour is left for items that are neither recommended nor selected. On a
    // selected row the explanation takes the same secondary colour as the folder line.
    RowPainting::drawLine(painter, g.explanation, TextStyle::smallCaption(),
                          recommended || selected ? secondary : review,
                          index.data(LeftoverListModel::explanationRole).toString(),
                          Qt::ElideRight);
    if (!g.lock.isEmpty())
        Platform::systemSymbol(QStringLiteral("lock.fill"), secondary)
            .paint(painter, g.lock, Qt::AlignCenter, mode);
    RowPainting::drawLine(painter, g.size, TextStyle::body(), secondary,
                          index.data(LeftoverListModel::sizeTextRole).toString(), Qt::ElideNone,
                          Qt::AlignRight);
    RevealButton::paint(painter, g.reveal, secondary, mode);
}

// Reads the state the model reports now and asks for the opposite. A state other than checked, a
// missing one included, leads to a request for checked.
void LeftoverRowDelegate::toggle(QAbstractItemModel* model, const QModelIndex& index) {
    const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool LeftoverRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    if (isHeading(index))
        return false;
    // Keys are dealt with before any geometry, as they carry no position. Keys other than Space
    // and Select are left to the view.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        toggle(model, index);
        return true;
    }
    const Geometry g = geometry(option, index);
    // The reveal button is asked before the check box, and an event it takes goes no further. The
    // path is read from the index only when the click is carried out.
    if (RowButton::takesClick(event, g.reveal, [&] {
            Q_EMIT revealRequested(FilePath(index.data(LeftoverListModel::pathRole).toString()));
        }))
        return true;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // The second press of a quick pair arrives as a double-click. Letting it through keeps that
    // press from reaching the view, and its release toggles again, so two fast clicks toggle
    // twice.
    if (!release && event->type() != QEvent::MouseButtonPress &&
        event->type() != QEvent::MouseButtonDblClick)
        return false;
    // The cast holds because only button presses, releases and double-clicks get this far.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint point = mouse->position().toPoint();
    // The whole press-release pair is taken, so a click on a control never also selects.
    if (g.checkBox.adjusted(-3, -3, 3, 3).contains(point)) {
        // The press is merely taken; the release toggles. The area reaches 3 pixels past the box
        // on each side, so a 16 pixel box answers over 22.
        if (release)
            toggle(model, index);
        return true;
    }
    return false;
}

bool LeftoverRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || isHeading(index))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const Geometry g = geometry(option, index);
    QString help;
    if (g.reveal.contains(event->pos()))
        help = RevealButton::help();
    else if (g.lock.contains(event->pos()))
        help = lockHelp;
    // Over the rest of the row an earlier tip is removed. Returning true without calling the base
    // class keeps its own tool tip from appearing.
    if (help.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // The rectangle bounds the tip: it goes away once the mouse leaves the button or lock it
    // explains.
    QToolTip::showText(event->globalPos(), help, view,
                       g.reveal.contains(event->pos()) ? g.reveal : g.lock);
    return true;
}
