/*
 * Gives the application a fixed look: Fusion behind a proxy style, with a dark or a light palette
 * built from a table of colours. paletteFrom spreads each table row over Qt's active, inactive and
 * disabled groups, and applyAppearance installs the style and then the palette. The style looks at
 * the palette in each drawing request, so the same class serves both appearances.
 */
#include "demo/demo_appearance.h"

#include <QApplication>
#include <QColor>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// One table row. The colours are written 0xRRGGBB with no alpha byte, which is enough because
// QColor::fromRgb ignores alpha and gives an opaque colour.
struct RoleColor {
    QPalette::ColorRole role;
    QRgb active;
    QRgb disabled;
};

// The inactive group repeats the active one except for a calmer selection, as a window
// behind another one shows it, with a text colour that still reads on it.
QPalette paletteFrom(std::initializer_list<RoleColor> colors, QRgb inactiveHighlight,
                     QRgb inactiveHighlightedText) {
    QPalette palette;
    for (const RoleColor& color : colors) {
        palette.setColor(QPalette::Active, color.role, QColor::fromRgb(color.active));
        palette.setColor(QPalette::Inactive, color.role, QColor::fromRgb(color.active));
        palette.setColor(QPalette::Disabled, color.role, QColor::fromRgb(color.disabled));
    }
    // Has to follow the loop, which has just given the inactive group the active selection
    // colours. In the dark palette this turns the inactive Highlight from 0x2569c2 into 0x3e4a5c.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor::fromRgb(inactiveHighlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     QColor::fromRgb(inactiveHighlightedText));
    return palette;
}

// Fusion outlines check boxes and radio buttons in the window colour made 40 % darker, which
// vanishes on a dark list: an unchecked item would show no box at all. On a dark palette the
// outline takes the tone of the placeholder text instead.
class DemoStyle : public QProxyStyle {
public:
    DemoStyle() : QProxyStyle(QStyleFactory::create(u"Fusion"_s)) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // Lightness runs from 0 to 255 as the mean of the largest and smallest channel: the dark
        // window 0x2b2b2d gives (43 + 45) / 2 = 44 and goes on to the new outline, the light
        // 0xececee gives 237 and is drawn by Fusion unchanged.
        if (!button || (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) ||
            option->palette.color(QPalette::Window).lightness() >= 128) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionButton outlined(*button);
        // Window is replaced because Fusion derives the outline from it. lighter(140) makes up for
        // the later darkening: the placeholder's 0x9a9a9f has a value of 159, raised here to about
        // 222. The change stays in the copy, as the caller's option is const.
        outlined.palette.setColor(QPalette::Window,
                                  option->palette.color(QPalette::PlaceholderText).lighter(140));
        QProxyStyle::drawPrimitive(element, &outlined, painter, widget);
    }
};

} // namespace

// The Window colour must keep a lightness below 128, or DemoStyle takes the palette for a light
// one and leaves the outlines dark.
QPalette darkPalette() {
    return paletteFrom(
        {
            {QPalette::Window, 0x2b2b2d, 0x2b2b2d},
            {QPalette::WindowText, 0xe8e8ea, 0x78787c},
            {QPalette::Base, 0x1f1f21, 0x262628},
            {QPalette::AlternateBase, 0x29292b, 0x29292b},
            {QPalette::Text, 0xe8e8ea, 0x78787c},
            {QPalette::PlaceholderText, 0x9a9a9f, 0x5e5e62},
            {QPalette::Button, 0x3a3a3d, 0x333336},
            {QPalette::ButtonText, 0xe8e8ea, 0x78787c},
            {QPalette::BrightText, 0xff6961, 0xff6961},
            {QPalette::Light, 0x4d4d51, 0x4d4d51},
            {QPalette::Midlight, 0x424246, 0x424246},
            {QPalette::Mid, 0x303033, 0x303033},
            {QPalette::Dark, 0x1a1a1c, 0x1a1a1c},
            {QPalette::Shadow, 0x000000, 0x000000},
            {QPalette::Highlight, 0x2569c2, 0x48484c},
            {QPalette::HighlightedText, 0xffffff, 0x9a9a9e},
            {QPalette::Link, 0x5aa9ff, 0x4a6a8e},
            {QPalette::LinkVisited, 0xc58af9, 0x7a6a8e},
            {QPalette::ToolTipBase, 0x3a3a3d, 0x3a3a3d},
            {QPalette::ToolTipText, 0xe8e8ea, 0xe8e8ea},
        },
        0x3e4a5c, 0xffffff);
}

// Selected text is white on the active 0x0a5cc8 but 0x1d1d1f on the pale inactive 0xd0d6e0, which
// is why paletteFrom takes the inactive text colour separately.
QPalette lightPalette() {
    return paletteFrom(
        {
            {QPalette::Window, 0xececee, 0xececee},
            {QPalette::WindowText, 0x1d1d1f, 0xa1a1a6},
            {QPalette::Base, 0xffffff, 0xf4f4f5},
            {QPalette::AlternateBase, 0xf5f5f7, 0xf5f5f7},
            {QPalette::Text, 0x1d1d1f, 0xa1a1a6},
            {QPalette::PlaceholderText, 0x5e5e62, 0xc0c0c4},
            {QPalette::Button, 0xfafafa, 0xf0f0f2},
            {QPalette::ButtonText, 0x1d1d1f, 0xa1a1a6},
            {QPalette::BrightText, 0xd70015, 0xd70015},
            {QPalette::Light, 0xffffff, 0xffffff},
            {QPalette::Midlight, 0xe4e4e7, 0xe4e4e7},
            {QPalette::Mid, 0xc6c6ca, 0xc6c6ca},
            {QPalette::Dark, 0xa3a3a8, 0xa3a3a8},
            {QPalette::Shadow, 0x6e6e73, 0x6e6e73},
            {QPalette::Highlight, 0x0a5cc8, 0xd6d6da},
            {QPalette::HighlightedText, 0xffffff, 0x6e6e73},
            {QPalette::Link, 0x0a5fcc, 0x8aa6cc},
            {QPalette::LinkVisited, 0x8944ab, 0xa98ab6},
            {QPalette::ToolTipBase, 0xffffff, 0xffffff},
            {QPalette::ToolTipText, 0x1d1d1f, 0x1d1d1f},
        },
        0xd0d6e0, 0x1d1d1f);
}

void applyAppearance(DemoAppearance appearance) {
    if (appearance == DemoAppearance::platform)
        return;
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new DemoStyle);
    QApplication::setPalette(appearance == DemoAppearance::dark ? darkPalette() : lightPalette());
}
