/*
 * Recolours a source icon at drawing time. paint and pixmap both go through scaledPixmap, which
 * renders the source and floods its opaque parts with the tint; nothing is cached here, so each
 * request renders anew.
 */
#include "desktop/tinted_icon_engine.h"

#include <QPainter>
#include <QPixmap>

namespace Platform {

TintedIconEngine::TintedIconEngine(QIcon source, QColor tint)
    : m_source(std::move(source)), m_tint(std::move(tint)) {}

QPixmap TintedIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                       qreal scale) {
    // Asks for the Normal mode even when disabled, so that the source's own greying does not add
    // to the fade applied below.
    QPixmap pixmap = m_source.pixmap(size, scale, QIcon::Normal, state);
    if (pixmap.isNull())
        return pixmap;
    QColor colour = m_tint;
    // A disabled control shows its symbol faded, as the style would.
    if (mode == QIcon::Disabled)
        colour.setAlphaF(colour.alphaF() * 0.4);
    QPainter painter(&pixmap);
    // SourceIn replaces the colour but multiplies the alphas, which keeps the shape and its smooth
    // edges: a half-covered pixel under a disabled opaque tint ends at 0.5 × 0.4 = 0.2.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(), pixmap.size()), colour);
    return pixmap;
}

QPixmap TintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

void TintedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
    // Rendering at the device's pixel ratio keeps the symbol sharp on dense screens.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap image = scaledPixmap(rect.size(), mode, state, scale);
    painter->drawPixmap(rect, image);
}

QSize TintedIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return m_source.actualSize(size, mode, state);
}

QIconEngine* TintedIconEngine::clone() const {
    return new TintedIconEngine(m_source, m_tint);
}

} // namespace Platform
