#pragma once

#include <QIcon>
#include <QPainter>
#include <QRect>
#include <QString>

// The magnifying glass at the end of a list row that shows the row's item in the file
// manager; the leftover list and the report's failures draw it alike, and take its clicks
// through RowButton.
namespace RevealButton {

inline constexpr int size = 22;

QString help();
void paint(QPainter* painter, const QRect& button, const QColor& colour,
           QIcon::Mode mode = QIcon::Normal);

} // namespace RevealButton
