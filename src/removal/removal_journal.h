#pragma once

#include "catalogue/leftover.h"
#include "places/places.h"
#include "platform/file_descriptor.h"
#include "platform/private_file.h"
#include "removal/journal_entry.h"
#include "removal/remover.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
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
    // What `begin` left: the pending entry, or why none could be written; and the history
    // folder as `begin` reached it, so that `finish` writes into that same folder instead of
    // walking to it again, whatever has been put at its path meanwhile.
    struct Begun : std::variant<JournalEntry, QString> {
        using variant::variant;
        // By default nothing was begun: the removal never reached the point of moving anything.
        Begun(std::variant<JournalEntry, QString> written =
                  QStringLiteral("The removal could not be recorded: it never began"))
            : variant(std::move(written)) {}
        std::shared_ptr<const FileDescriptor> folder;
    };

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
    // Records, before the removal, that `items` are about to be removed, each as the file its
    // `identity` names, or, without one, as the file at its path now.
    Begun begin(const QStringList& applications, RemovalMode mode, const QList<Leftover>& items,
                const QDateTime& time = QDateTime::currentDateTimeUtc()) const;
    // The remover's `beforeRemoving` that begins the entry into `begun` with the items as the
    // vetting found them, so that no item is examined twice: one it will not touch has no
    // identity.
    RemovalOptions::BeforeRemoving beginInto(Begun& begun, const QStringList& applications,
                                             RemovalMode mode) const;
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
    SystemResult<FileDescriptor> openFolder(bool making) const;
    Begun writePending(JournalEntry entry) const;
    std::variant<JournalEntry, QString> writeNew(int folder, JournalEntry entry,
                                                 PrivateFile::Flush flush) const;
    std::optional<QString> write(int folder, const JournalEntry& entry,
                                 PrivateFile::Flush flush) const;
    QString whyNotWritten(int error) const;

    QByteArray m_folder;
    QByteArray m_base;
};
