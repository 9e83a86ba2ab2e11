#pragma once

#include <QFrame>
#include <QString>

// One line of text shortened when the space is too small, in the middle by default so that
// both the beginning and the end of a path stay visible. It never widens its layout. A
// shortened text shows in full as hover help right below the line.
class ElidedLabel : public QFrame {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideMiddle);

    void setText(const QString& text);
    const QString& text() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    Qt::TextElideMode m_mode;
};
