#pragma once

#include <QByteArray>

// The icon file of a demo application: a tile of its own colour and mark, so that the
// applications of the demo tell themselves apart in the list as real ones do.
namespace AppIcon {

// An .icns file holding one 128-pixel PNG, the size the window reads for its rows and header.
// `number` picks the colour and the mark; the same number always gives the same bytes.
QByteArray icns(int number);
// The same tile as a 128-pixel PNG file, as icon themes and desktop entries hold them.
QByteArray png(int number);

} // namespace AppIcon
