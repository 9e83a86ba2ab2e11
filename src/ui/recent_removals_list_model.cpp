/*
 * Serves journal entries to a list view: setEntries swaps in a whole new list under a model reset,
 * and data answers each role from the entry that entryAt finds for the row.
 */
#include "ui/recent_removals_list_model.h"

#include "model/put_back_texts.h"

void RecentRemovalsListModel::setEntries(const QList<JournalEntry>& entries) {
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

// Bounds are checked here, so the row -1 of an invalid index gives null. The pointer reaches into
// m_entries and holds only until the next setEntries.
const JournalEntry* RecentRemovalsListModel::entryAt(int row) const {
    return row >= 0 && row < m_entries.size() ? &m_entries[row] : nullptr;
}

int RecentRemovalsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant RecentRemovalsListModel::data(const QModelIndex& index, int role) const {
    const JournalEntry* entry = entryAt(index.row());
    if (!entry || !checkIndex(index))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return PutBackTexts::entryTitle(*entry);
    case Qt::AccessibleTextRole:
        return PutBackTexts::entryTitle(*entry) + QStringLiteral(", ") +
               PutBackTexts::entryDetail(*entry);
    case detailRole:
        return PutBackTexts::entryDetail(*entry);
    case canPutBackRole:
        return !entry->itemsInTrash().isEmpty();
    case idRole:
        return entry->id;
    default:
        return {};
    }
}
