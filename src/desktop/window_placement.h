#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where a first window goes: as large as asked, but never larger than the screen's available
// area with the window manager's frame around it, and never beyond its edges. At a large
// scale factor the size a window asks for can exceed the screen.
namespace WindowPlacement {

// The window's own geometry (inside its frame) for `wanted`, shrunk to fit `available` and
// centred in it. `minimum` gives way too when even it does not fit.
QRect fitted(QSize wanted, QSize minimum, QMargins frame, QRect available);

// Applies `fitted` to a top-level window on its screen, lowering the minimum size of a main
// window's content where the screen is smaller than it. On the offscreen platform, which only
// renders pictures, the window simply takes the size.
void fitOnScreen(QWidget* window, QSize wanted);

} // namespace WindowPlacement
