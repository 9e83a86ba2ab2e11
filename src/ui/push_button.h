#pragma once

#include <QPushButton>

// A push button whose keyboard focus shows as a ring in the accent colour. The style marks
// the default button with an outline that its faint focus frame does not change, so
// without the ring nobody can tell whether Tab has reached the button Return triggers.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
