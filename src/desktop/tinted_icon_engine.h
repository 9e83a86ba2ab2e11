#pragma once

#include <QColor>
#include <QIcon>
#include <QIconEngine>

namespace Platform {

// Draws another icon as a silhouette in one colour, at whatever size and pixel ratio the
// view asks for.
class TintedIconEngine : public QIconEngine {
public:
    TintedIconEngine(QIcon source, QColor tint);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    QIcon m_source;
    QColor m_tint;
};

} // namespace Platform
