#pragma once

#include "removal/removal_report.h"

#include <QDialog>
#include <QList>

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
    QWidget* makeFailures(const QList<RemovalReport::Failure>& failed);
    QLayout* makeHeading();
    QLayout* makeButtons();

    AppModel* m_model;
};
