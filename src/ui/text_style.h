#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

// The type scale and the few colours of the window, derived from the application's font
// and palette so that they follow the desktop's size and light or dark appearance.
namespace TextStyle {

QFont body();
QFont callout();
QFont caption();
QFont smallCaption();
QFont headline();
// The selected application's name above its leftovers.
QFont pageTitle();
// The first line of a view that has nothing to show yet.
QFont placeholderTitle();

// Dimmed text for second lines: the palette's own dimmed colour, so that it follows a change
// between light and dark.
QColor secondary(const QPalette& palette, bool selected = false);
void makeSecondary(QWidget* widget);
bool isDark(const QPalette& palette);
// What asks for the user's attention before acting: items to review, system-wide items, a
// removal that left something behind.
QColor caution(const QPalette& palette);
// A removal or put back that did everything it was asked.
QColor success(const QPalette& palette);
// The fill of a button that deletes; white text reads on it in either appearance.
QColor destructive(const QPalette& palette);

} // namespace TextStyle
