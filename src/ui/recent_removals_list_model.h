/*
 * Declares a flat, read-only list model whose custom roles carry what a row shows and does beyond
 * its title.
 */
#pragma once

#include "removal/journal_entry.h"

#include <QAbstractListModel>
#include <QList>

// The journal's entries, newest first, one row each.
class RecentRemovalsListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Starts above Qt::UserRole so that no value collides with Qt's own roles.
    enum Role { detailRole = Qt::UserRole + 1, canPutBackRole, idRole };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(const QList<JournalEntry>& entries);
    const JournalEntry* entryAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<JournalEntry> m_entries;
};
