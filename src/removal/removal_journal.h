#pragma once

#include "places/places.h"
#include "removal/journal_entry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// The history of removals: one file per removal in a folder only the user may read, each
// written whole or not at all, so that a crash leaves either the entry or nothing.
class RemovalJournal {
public:
    // The journal of the places' Home folder: on the real disk in
    // $XDG_STATE_HOME/ornivex/history when that is set, otherwise, and always in a tree of
    // its own, below the Home's .local/state.
    static RemovalJournal of(const Places& places);
    // A journal kept in `folder`, which is made below `base` when missing.
    RemovalJournal(const QByteArray& folder, const QByteArray& base);

    const QByteArray& folder() const { return m_folder; }

    // Records a removal under a new id; the entry with its id, or why it could not be written.
    std::variant<JournalEntry, QString> record(const QStringList& applications, RemovalMode mode,
                                               const RemovalReport& report,
                                               const QDateTime& time) const;
    // Records the removal `report` describes and notes in it the entry's id, or why there is
    // none.
    void note(RemovalReport& report, const QStringList& applications, RemovalMode mode,
              const QDateTime& time = QDateTime::currentDateTime()) const;
    // Writes a recorded entry again, as it is now; why not when it could not be.
    std::optional<QString> update(const JournalEntry& entry) const;
    // Newest first; files that are not entries are passed over.
    QList<JournalEntry> entries() const;
    std::optional<JournalEntry> entry(const QString& id) const;

    // Ids are what `record` makes: digits, letters and dashes, never a path.
    static bool isValidID(const QString& id);

private:
    QByteArray m_folder;
    QByteArray m_base;
};
