#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace Platform {

// The window's symbols, named as the design names them ("magnifyingglass", "lock.fill",
// ...): the icon theme's counterpart where the theme has one, else a drawing shipped with
// the program, so the window is complete on a machine without any icon theme. Symbols are
// drawn in one colour, `colour`, so that they follow the palette like text does.
QIcon systemSymbol(const QString& name, const QColor& colour);

} // namespace Platform
