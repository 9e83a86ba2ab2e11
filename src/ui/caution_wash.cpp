/*
 * Paints a translucent caution tint, read from the palette at each repaint.
 */
#include "ui/caution_wash.h"

#include "ui/text_style.h"

#include <QPainter>

void CautionWash::paintEvent(QPaintEvent*) {
    QColor wash = TextStyle::caution(palette());
    wash.setAlphaF(0.12);
    QPainter(this).fillRect(rect(), wash);
}
