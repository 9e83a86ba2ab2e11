/*
 * Draws twelve spokes around the centre and moves their shading on by one at each tick of a timer.
 * The show and hide events start and stop that timer, and m_step, kept from 0 to 11, is the sole
 * state of the animation. A full turn takes 12 * 80 = 960 ms.
 */
#include "ui/busy_indicator.h"

#include <QPainter>

namespace {

constexpr int spokes = 12;

} // namespace

BusyIndicator::BusyIndicator(int diameter, QWidget* parent)
    : QWidget(parent), m_diameter(diameter) {
    setFixedSize(diameter, diameter);
    setAccessibleName(tr("In progress"));
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
}

QSize BusyIndicator::sizeHint() const {
    return {m_diameter, m_diameter};
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal radius = m_diameter / 2.0;
    QPen pen(palette().color(QPalette::WindowText), std::max(1.5, m_diameter / 11.0));
    pen.setCapStyle(Qt::RoundCap);
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // The leading spoke is darkest; the ones behind it fade out.
        QColor colour = pen.color();
        // Adding spokes keeps the remainder from going negative. At step 3, spoke 3 gets 0.15,
        // spoke 1 gets 0.15 + 0.75 * 10 / 11 = 0.83 and spoke 2 the full 0.90.
        colour.setAlphaF(0.15 + 0.75 * ((spokes + spoke - m_step) % spokes) / (spokes - 1.0));
        pen.setColor(colour);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * spoke / spokes);
        painter.drawLine(QPointF(0, -radius * 0.5), QPointF(0, -radius + pen.widthF()));
        painter.restore();
    }
}

void BusyIndicator::showEvent(QShowEvent*) {
    m_timer.start();
}

void BusyIndicator::hideEvent(QHideEvent*) {
    m_timer.stop();
}
