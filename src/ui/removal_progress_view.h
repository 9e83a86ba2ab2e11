#pragma once

#include <QWidget>

class AppModel;
class ElidedLabel;
class QLabel;
class QProgressBar;
class QPushButton;

// The running uninstall, below whatever the detail column shows: how many of its items and
// bytes are done, the item under way, and a Cancel that stops it after that item. It names
// the application, since the user may be looking at another one meanwhile.
class RemovalProgressView : public QWidget {
    Q_OBJECT

public:
    explicit RemovalProgressView(AppModel* model, QWidget* parent = nullptr);

    QLabel* line() const { return m_line; }
    QProgressBar* bar() const { return m_bar; }
    ElidedLabel* currentItem() const { return m_current; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void showProgress();

    AppModel* m_model;
    QLabel* m_line;
    QProgressBar* m_bar;
    ElidedLabel* m_current;
    QPushButton* m_cancel;
};
