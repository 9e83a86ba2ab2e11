#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QRect>
#include <QSize>

// A button that a list delegate draws at the end of its row (the reveal button of the leftover
// and failure lists, Put Back of the recent removals) and answers clicks on itself.
namespace RowButton {

// Where a button of `size` sits in `row`: `inset` from its right edge, centred in its height.
inline QRect atEnd(const QRect& row, const QSize& size, int inset) {
    return {row.right() + 1 - inset - size.width(), row.center().y() - size.height() / 2,
            size.width(), size.height()};
}

// Whether `event` is a left-button press, release or double click on `button`. Each is taken,
// so that a click on the button never also selects the row; `clicked` runs on the release.
template <typename Clicked>
bool takesClick(const QEvent* event, const QRect& button, Clicked clicked) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !button.contains(mouse->position().toPoint()))
        return false;
    if (type == QEvent::MouseButtonRelease)
        clicked();
    return true;
}

} // namespace RowButton
