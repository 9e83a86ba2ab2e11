/*
 * Makes a plain QFrame line, which paints in its foreground role's colour.
 */
#include "ui/divider.h"

#include <QFrame>

QFrame* horizontalDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}
