/*
 * Paints a check box in parts: RowPainting draws the indicator, while the style still supplies the
 * geometry, the label and the focus frame.
 */
#include "ui/check_box.h"

#include "ui/row_painting.h"

#include <QStyleOptionButton>
#include <QStylePainter>

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

void CheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    RowPainting::drawCheckBox(&painter, indicator, palette(), isEnabled(), isChecked());
    // The label gets its own copy, since the focus rectangle is still computed from the unchanged
    // option.
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    painter.drawControl(QStyle::CE_CheckBoxLabel, label);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
