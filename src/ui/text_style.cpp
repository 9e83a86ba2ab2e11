#include "ui/text_style.h"

#include <QApplication>
#include <QWidget>

namespace TextStyle {

namespace {

// Sizes relative to the body text, as a desktop type scale sets them.
QFont scaled(qreal factor, QFont::Weight weight = QFont::Normal) {
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont body() {
    return QApplication::font();
}

QFont callout() {
    return scaled(0.93);
}

QFont caption() {
    return scaled(0.85);
}

QFont smallCaption() {
    return scaled(0.78);
}

QFont headline() {
    return scaled(1.0, QFont::Bold);
}

QFont pageTitle() {
    return scaled(1.4, QFont::Bold);
}

QFont placeholderTitle() {
    return scaled(1.25);
}

QColor secondary(const QPalette& palette, bool selected) {
    if (!selected)
        return palette.color(QPalette::PlaceholderText);
    QColor colour = palette.color(QPalette::HighlightedText);
    // Only a little dimmed: the selection is darker than the list.
    colour.setAlphaF(0.9);
    return colour;
}

void makeSecondary(QWidget* widget) {
    widget->setForegroundRole(QPalette::PlaceholderText);
}

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor caution(const QPalette& palette) {
    // An orange; as text it must read at 4.5:1 on a light list, which the bright tone does not.
    return isDark(palette) ? QColor(0xFF, 0x9F, 0x0A) : QColor(0xA8, 0x4A, 0x00);
}

QColor success(const QPalette& palette) {
    return isDark(palette) ? QColor(0x30, 0xD1, 0x58) : QColor(0x28, 0xA7, 0x45);
}

QColor destructive(const QPalette& palette) {
    return isDark(palette) ? QColor(0xD7, 0x30, 0x2A) : QColor(0xC4, 0x1E, 0x1E);
}

} // namespace TextStyle
