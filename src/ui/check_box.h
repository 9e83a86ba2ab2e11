#pragma once

#include <QCheckBox>

// A check box that looks like the ones in the window's lists, whatever the style.
class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
