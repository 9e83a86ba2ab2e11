#pragma once

#include <QDialog>

class AppModel;

// The outcome of an uninstall, shown as a sheet over the window while the model has a report.
// Every way of closing it leaves the model without a report.
class ReportView : public QDialog {
    Q_OBJECT

public:
    ReportView(AppModel* model, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeApplications();
    QLayout* makeHeading();
    QLayout* makeButtons();

    AppModel* m_model;
};
