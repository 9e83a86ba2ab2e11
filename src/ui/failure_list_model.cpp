/*
 * Serves its own copy of the failures to a view as a flat list. setFailures swaps the whole list
 * inside a model reset, and data finds its row through failureAt.
 */
#include "ui/failure_list_model.h"

void FailureListModel::setFailures(const QList<RemovalReport::Failure>& failures) {
    beginResetModel();
    m_failures = failures;
    endResetModel();
}

// Null for a row out of range, including the -1 of an invalid index. The pointer leads into
// m_failures, so it must not be kept across setFailures.
const RemovalReport::Failure* FailureListModel::failureAt(int row) const {
    return row >= 0 && row < m_failures.size() ? &m_failures[row] : nullptr;
}

int FailureListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_failures.size());
}

QVariant FailureListModel::data(const QModelIndex& index, int role) const {
    const RemovalReport::Failure* failure = failureAt(index.row());
    if (!failure || !checkIndex(index))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return failure->url.path();
    case Qt::AccessibleTextRole:
        return failure->url.path() + QStringLiteral(", ") + failure->reason;
    case reasonRole:
        return failure->reason;
    default:
        return {};
    }
}
