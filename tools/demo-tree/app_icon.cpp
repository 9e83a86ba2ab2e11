/*
 * Draws the demo applications' icons and packs them as PNG or ICNS bytes in memory. The caller's
 * number decides everything: tile() turns it into a hue and a mark, png() encodes the picture, and
 * icns() wraps that PNG in a container with big-endian lengths. No state is kept between calls.
 */
#include "app_icon.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace AppIcon {

namespace {

constexpr int side = 128;
constexpr int markCount = 8;

QPainterPath polygon(int corners, double radius, double turn, double innerRadius = 0) {
    QPainterPath path;
    // An inner radius turns the polygon into a star: 5 corners make 10 points, the odd ones on the
    // inner circle.
    const int points = innerRadius > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        const double r = innerRadius > 0 && i % 2 == 1 ? innerRadius : radius;
        const double angle = turn + 2 * std::numbers::pi * i / points;
        // Angle 0 points straight up, because y grows downwards and the cosine is subtracted, so
        // with no turn the first corner is at the top.
        const QPointF point(side / 2.0 + r * std::sin(angle), side / 2.0 - r * std::cos(angle));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Shapes only: drawing letters would need a font, and so a running desktop, which a tool
// that writes files must not depend on.
QPainterPath mark(int kind) {
    QPainterPath path;
    const QPointF centre(side / 2.0, side / 2.0);
    switch (kind % markCount) {
    case 0:
        path.addEllipse(centre, 30, 30);
        break;
    case 1:
        path.addEllipse(centre, 32, 32);
        // The default odd-even fill leaves the inner circle empty, which makes a ring.
        path.addEllipse(centre, 18, 18);
        break;
    case 2:
        path = polygon(3, 36, 0);
        break;
    case 3:
        path = polygon(4, 36, 0);
        break;
    case 4:
        path = polygon(5, 38, 0, 16);
        break;
    case 5:
        // The bars grow by 10 to the right but share a bottom edge: 60 + 28, 50 + 38 and 40 + 48
        // are all 88.
        for (int bar = 0; bar < 3; ++bar)
            path.addRoundedRect(QRectF(36 + bar * 20, 40 + (2 - bar) * 10, 14, 48 - (2 - bar) * 10),
                                4, 4);
        break;
    case 6:
        path.addRoundedRect(QRectF(56, 30, 16, 68), 4, 4);
        path.addRoundedRect(QRectF(30, 56, 68, 16), 4, 4);
        // The two bars cross; odd-even filling would leave a hole in the middle.
        path.setFillRule(Qt::WindingFill);
        break;
    case 7:
        path = polygon(6, 34, std::numbers::pi / 6);
        path.addEllipse(centre, 12, 12);
        break;
    }
    return path;
}

QImage tile(int number) {
    // Hues a golden angle apart, so that neighbours in the list differ most.
    const double hue = std::fmod(number * 137.508, 360.0) / 360.0;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the margin outside the tile is never painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, side);
    fill.setColorAt(0, QColor::fromHsvF(hue, 0.55, 0.95));
    fill.setColorAt(1, QColor::fromHsvF(hue, 0.80, 0.70));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(8, 8, side - 16, side - 16), 26, 26);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawPath(mark(number / 3 + number));
    painter.end();
    return image;
}

void appendBigEndian(QByteArray& bytes, quint32 value) {
    char field[4];
    qToBigEndian(value, field);
    bytes.append(field, 4);
}

} // namespace

QByteArray png(int number) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile(number).save(&buffer, "PNG");
    return bytes;
}

QByteArray icns(int number) {
    // The qualifier is needed: inside its own initialiser, the plain name png already means this
    // variable.
    const QByteArray png = AppIcon::png(number);
    // The container: its magic and length, then one element ("ic07": 128 pixels, PNG) with
    // its own type and length.
    QByteArray file("icns");
    // Both lengths count their own 8-byte headers: a PNG of 1000 bytes gives 1008 for the element
    // and 1016 for the file.
    appendBigEndian(file, quint32(8 + 8 + png.size()));
    file.append("ic07");
    appendBigEndian(file, quint32(8 + png.size()));
    file.append(png);
    return file;
}

} // namespace AppIcon
