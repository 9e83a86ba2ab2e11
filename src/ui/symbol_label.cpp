/*
 * Draws a system symbol as a pixmap in a fixed square label. The square's side is worked out once,
 * in the constructor; the pixmap is made again for a new symbol or colour and when the palette or
 * enabled state changes.
 */
#include "ui/symbol_label.h"

#include "desktop/system_symbol.h"
#include "ui/text_style.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>

SymbolLabel::SymbolLabel(const QString& symbol, qreal pointSize, QWidget* parent)
    : QLabel(parent), m_symbol(symbol) {
    QFont font = TextStyle::body();
    font.setPointSizeF(pointSize);
    // A symbol at a font size is about as tall as that font's capitals and ascenders.
    m_pixels = QFontMetrics(font).ascent();
    setAlignment(Qt::AlignCenter);
    setFixedSize(m_pixels, m_pixels);
    render();
}

void SymbolLabel::setSymbol(const QString& symbol, const QColor& colour) {
    m_symbol = symbol;
    m_colour = colour;
    render();
}

void SymbolLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
        render();
}

void SymbolLabel::render() {
    // A default QColor is invalid, so until a valid colour is set the symbol takes the palette's
    // secondary one.
    const QColor colour = m_colour.isValid() ? m_colour : TextStyle::secondary(palette());
    setPixmap(Platform::systemSymbol(m_symbol, colour)
                  .pixmap(QSize(m_pixels, m_pixels), devicePixelRatioF()));
}
