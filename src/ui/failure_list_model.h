#pragma once

#include "removal/removal_report.h"

#include <QAbstractListModel>
#include <QList>

// The failures of a removal report, one row each, in report order.
class FailureListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { reasonRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setFailures(const QList<RemovalReport::Failure>& failures);
    const RemovalReport::Failure* failureAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<RemovalReport::Failure> m_failures;
};
