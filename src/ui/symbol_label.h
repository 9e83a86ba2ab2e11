#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

// A system symbol shown at the size of a font of `pointSize`, in one colour, sharp at any
// pixel ratio.
class SymbolLabel : public QLabel {
    Q_OBJECT

public:
    SymbolLabel(const QString& symbol, qreal pointSize, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol, const QColor& colour);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();

    QString m_symbol;
    QColor m_colour;
    int m_pixels;
};
