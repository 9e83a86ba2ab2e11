#pragma once

#include "catalogue/leftover.h"
#include "places/places.h"
#include "platform/private_file.h"
#include "removal/journal_entry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// The history of removals: one file per removal in a folder only the user may read, each
// written whole or not at all, so that a crash leaves either the entry or nothing.
//
// A removal is recorded twice and flushed once: `begin` writes, before anything goes, which
// items are about to go (each with its identity); `finish` replaces that with the outcome; and
// `makeDurable`, once the report is in front of the user, waits for the disk. Flushing commits
// every pending change of the file system, so after moving a large tree it would make the user
// wait many times longer than the removal took. A program that dies after `begin` leaves a
// pending entry whose items a put back finds in the Trash by identity; both writes reach the
// system at once, so only a crash of the system itself before `makeDurable` can lose them, and
// then equally the moves into the Trash they describe.
class RemovalJournal {
public:
    // What `begin` left: the pending entry, or why none could be written.
    using Begun = std::variant<JournalEntry, QString>;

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
    // Records, before the removal, that `items` are about to be removed.
    Begun begin(const QStringList& applications, RemovalMode mode, const QList<Leftover>& items,
                const QDateTime& time = QDateTime::currentDateTime()) const;
    // Gives the begun entry the removal's outcome and notes in `report` the entry's id, or why
    // there is none.
    void finish(const Begun& begun, RemovalReport& report) const;
    // Waits until the entry `id` is on the disk; why not when it could not be flushed.
    std::optional<QString> makeDurable(const QString& id) const;
    // Writes a recorded entry again, as it is now; why not when it could not be.
    std::optional<QString> update(const JournalEntry& entry) const;
    // Newest first; files that are not entries are passed over.
    QList<JournalEntry> entries() const;
    std::optional<JournalEntry> entry(const QString& id) const;

    // Ids are what `record` makes: digits, letters and dashes, never a path.
    static bool isValidID(const QString& id);

private:
    std::variant<JournalEntry, QString> writeNew(JournalEntry entry,
                                                 PrivateFile::Flush flush) const;
    std::optional<QString> write(const JournalEntry& entry, PrivateFile::Flush flush) const;

    QByteArray m_folder;
    QByteArray m_base;
};
