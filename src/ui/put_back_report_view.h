#pragma once

#include <QDialog>

class RemovalHistory;

// The outcome of a put back, shown as a sheet over the window while the history has a report.
// Every way of closing it leaves the history without a report.
class PutBackReportView : public QDialog {
    Q_OBJECT

public:
    PutBackReportView(RemovalHistory* history, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLayout* makeHeading();

    RemovalHistory* m_history;
};
