#pragma once

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QString>

// The magnifying glass at the end of a list row that shows the row's item in the file
// manager; the leftover list and the report's failures draw and handle it alike.
namespace RevealButton {

inline constexpr int size = 22;

QString help();
void paint(QPainter* painter, const QRect& button, const QColor& colour,
           QIcon::Mode mode = QIcon::Normal);

// Whether `event` is a left-button press, release or double click on `button`. Each is taken,
// so that a click on the button never also selects the row; `reveal` runs on the release.
template <typename Reveal>
bool takesClick(const QEvent* event, const QRect& button, Reveal reveal) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !button.contains(mouse->position().toPoint()))
        return false;
    if (type == QEvent::MouseButtonRelease)
        reveal();
    return true;
}

} // namespace RevealButton
