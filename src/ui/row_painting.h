#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStyleOptionViewItem>

// What the list delegates share: the selection background and one line of elided text.
namespace RowPainting {

// The selection, and a ring around the row the keyboard is on while the list has the focus:
// the style's own dotted focus frame is too faint to find.
void drawBackground(QPainter* painter, const QStyleOptionViewItem& option);
void drawLine(QPainter* painter, const QRect& rect, const QFont& font, const QColor& colour,
              const QString& text, Qt::TextElideMode elide = Qt::ElideMiddle,
              Qt::Alignment alignment = Qt::AlignLeft);
// The height one line of `font` takes in a row.
int lineHeight(const QFont& font);
bool isSelected(const QStyleOptionViewItem& option);
QColor textColour(const QStyleOptionViewItem& option);
// The dimmed colour of a row's second lines, selected or not.
QColor secondaryColour(const QStyleOptionViewItem& option);
// The one check box of the window, in the lists and beside them alike. Drawn here rather than
// by the style, whose outline vanishes on a dark palette.
void drawCheckBox(QPainter* painter, const QRect& area, const QPalette& palette, bool enabled,
                  bool checked);

} // namespace RowPainting
