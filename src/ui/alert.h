#pragma once

#include <QMessageBox>

class QPushButton;

// A message shown as a sheet of the window it is about: the uninstall's confirmation and the
// notes that something the user asked for could not be done.
class Alert : public QMessageBox {
    Q_OBJECT

public:
    Alert(const QString& title, const QString& message, QWidget* parent);

    // A button that deletes reads as one: red, whatever the desktop's accent.
    QPushButton* addDestructiveButton(const QString& text);
    void present();

    // Tells the user that what they asked for did not open, since nothing else would show it.
    static void sayNotOpened(QWidget* parent, const QString& what);

protected:
    void paintEvent(QPaintEvent* event) override;
};
