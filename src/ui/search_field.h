#pragma once

#include <QLineEdit>

// The sidebar's search field. Its keys stay its own: Return and Enter never reach the
// window's default button (which would act on an application the filter may hide), Down and
// Return move into the results, and Escape clears the text.
class SearchField : public QLineEdit {
    Q_OBJECT

public:
    explicit SearchField(QWidget* parent = nullptr);

Q_SIGNALS:
    void resultsRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
