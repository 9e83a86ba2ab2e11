/*
 * Paints one line of text, cut to whatever width the layout grants. setText stores the full string
 * and schedules a repaint, and paintEvent works out the cut afresh from the current width, so a
 * resize leaves no stale text behind.
 */
#include "ui/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

ElidedLabel::ElidedLabel(QWidget* parent, Qt::TextElideMode mode) : QFrame(parent), m_mode(mode) {
    // Ignored lets the layout give any width, whatever the hint says; Fixed holds the height to
    // one line.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    // Assistive tools get the full text even when the painted one is cut.
    setAccessibleName(text);
    updateGeometry();
    update();
}

namespace {

// A pixel more than the font's height: small sizes draw an underscore below the descent, and
// a line cut there turns "x86_64" into "x86 64".
int lineHeight(const QFontMetrics& metrics) {
    return metrics.height() + 1;
}

} // namespace

QSize ElidedLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(m_text), lineHeight(fontMetrics())};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, lineHeight(fontMetrics())};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_text, m_mode, contentsRect().width()));
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QFrame::event(event);
    // Text that fits gets no tip, and one still showing is taken away.
    if (fontMetrics().horizontalAdvance(m_text) > contentsRect().width())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), m_text, this, rect());
    else
        QToolTip::hideText();
    return true;
}
