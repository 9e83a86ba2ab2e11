#pragma once

#include <QWidget>

// A warning's background: the caution colour at 12 % over whatever the window shows, light or
// dark.
class CautionWash : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
