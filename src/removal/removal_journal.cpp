/*
 * Keeps the history of removals as one JSON file per removal, named by its ID. A removal is either
 * recorded once with its report, or begun as a pending entry that finish later overwrites with the
 * results, through the folder descriptor that the beginning kept open. Those two pending writes
 * put off their flush, which makeDurable does afterwards by ID. Write errors come back as readable
 * text, while reading passes over what it cannot use.
 */
#include "removal/removal_journal.h"

#include "platform/file_system.h"
#include "platform/private_file.h"
#include "platform/system_calls.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr char suffix[] = ".json";
constexpr int mostIDsTried = 1000;
// An entry holds one line per item; a removal of a million items stays below this.
constexpr qint64 largestEntry = qint64(1) << 30;

QByteArray fileName(const QString& id) {
    return id.toLatin1() + suffix;
}

// The stamp is in UTC, so a change of the local clock for summer time does not disturb the order.
// A removal at 07:08:09.010 gets an ID ending in -070809-010, and a second try at the same instant
// ends in -070809-010-2.
QString idAt(const QDateTime& time, int attempt) {
    const QString stamp = time.toUTC().toString(u"yyyyMMdd-HHmmss-zzz");
    return attempt == 1 ? stamp : stamp + u'-' + QString::number(attempt);
}

// Written as failed from the start, so if finish is not reached, the entry on disk already says
// so. The identity allows the file to be looked for in the Trash later.
RemovalReport::Item pendingItem(const Leftover& leftover) {
    RemovalReport::Item item =
        RemovalReport::Item::failed(leftover.url, QStringLiteral("the removal did not finish"),
                                    leftover.size, leftover.category);
    item.identity = leftover.identity;
    return item;
}

} // namespace

RemovalJournal RemovalJournal::of(const Places& places) {
    const QByteArray homePath = QFile::encodeName(places.home.path());
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    // The variable describes the running user's session, so it counts only for the real root, and
    // only as an absolute path. A prepared tree keeps its history below its own Home folder.
    if (places.root.path() == u"/" && stateHome.startsWith('/'))
        return RemovalJournal(stateHome + "/ornivex/history", stateHome);
    return RemovalJournal(homePath + "/.local/state/ornivex/history", homePath);
}

RemovalJournal::RemovalJournal(const QByteArray& folder, const QByteArray& base)
    : m_folder(folder), m_base(base) {}

// An ID becomes a file name, so the pattern admits neither a slash nor a dot, and the first
// character cannot be a hyphen.
bool RemovalJournal::isValidID(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z][0-9A-Za-z-]{0,63}$"));
    return pattern.match(id).hasMatch();
}

SystemResult<FileDescriptor> RemovalJournal::openFolder(bool making) const {
    // Only writing a new entry makes the folder; reading, updating and flushing get an error when
    // it is missing.
    return making ? SystemCalls::openOrMakeFolderNoFollow(m_folder, m_base, 0700)
                  : SystemCalls::openFolderNoFollow(m_folder);
}

QString RemovalJournal::whyNotWritten(int error) const {
    return QStringLiteral("The removal could not be recorded in %1: %2")
        .arg(QFile::decodeName(m_folder),
             error == ELOOP ? QStringLiteral("a folder on its path is a symbolic link")
                            : qt_error_string(error));
}

// The ID is settled here, on a copy of the entry. Callers must go on with the returned entry,
// since the one they passed in does not have the ID.
std::variant<JournalEntry, QString> RemovalJournal::writeNew(int folder, JournalEntry entry,
                                                             PrivateFile::Flush flush) const {
    for (int attempt = 1; attempt <= mostIDsTried; ++attempt) {
        entry.id = idAt(entry.time, attempt);
        // An existing file is not replaced: EEXIST means the ID is taken and the next one is
        // tried, while any other error ends the search at once.
        const int error =
            PrivateFile::write(folder, fileName(entry.id), entry.toJson(), false, flush);
        if (error == 0)
            return entry;
        if (error != EEXIST)
            return whyNotWritten(error);
    }
    return whyNotWritten(EEXIST);
}

std::variant<JournalEntry, QString> RemovalJournal::record(const QStringList& applications,
                                                           RemovalMode mode,
                                                           const RemovalReport& report,
                                                           const QDateTime& time) const {
    const SystemResult<FileDescriptor> folder = openFolder(true);
    if (!folder)
        return whyNotWritten(folder.error());
    return writeNew(folder->get(), {{}, time, applications, mode, report.items, {}, false},
                    PrivateFile::Flush::now);
}

RemovalJournal::Begun RemovalJournal::begin(const QStringList& applications, RemovalMode mode,
                                            const QList<Leftover>& items,
                                            const QDateTime& time) const {
    JournalEntry entry{{}, time, applications, mode, {}, {}, true};
    entry.items.reserve(items.size());
    for (const Leftover& leftover : items) {
        RemovalReport::Item item = pendingItem(leftover);
        // The identity must be read now, as after the removal the path may no longer lead to the
        // file. If that fails too, the item is recorded without one.
        if (!item.identity) {
            if (const std::optional<ItemStatus> status = FileSystem::statusOf(leftover.url.path()))
                item.identity = status->identity;
        }
        entry.items.append(std::move(item));
    }
    return writePending(std::move(entry));
}

// The vetting's word is final: an item it found no file to touch for has no identity here.
RemovalOptions::BeforeRemoving
RemovalJournal::beginInto(Begun& begun, const QStringList& applications, RemovalMode mode) const {
    // The journal is copied into the callback, but `begun` is held by reference, so the caller
    // must keep it alive until the callback has run.
    return [journal = *this, &begun, applications, mode](const QList<Leftover>& vetted) {
        JournalEntry entry{{}, QDateTime::currentDateTimeUtc(), applications, mode, {}, {}, true};
        entry.items.reserve(vetted.size());
        for (const Leftover& leftover : vetted)
            entry.items.append(pendingItem(leftover));
        begun = journal.writePending(std::move(entry));
    };
}

RemovalJournal::Begun RemovalJournal::writePending(JournalEntry entry) const {
    SystemResult<FileDescriptor> folder = openFolder(true);
    if (!folder)
        return whyNotWritten(folder.error());
    Begun begun = writeNew(folder->get(), std::move(entry), PrivateFile::Flush::later);
    // Moved only after writeNew has used the descriptor. Copies of the result share it, and it
    // closes when the last of them goes.
    begun.folder = std::make_shared<const FileDescriptor>(std::move(*folder));
    return begun;
}

void RemovalJournal::finish(const Begun& begun, RemovalReport& report) const {
    // When the beginning failed, its error text has waited in `begun` and reaches the report here.
    const JournalEntry* pending = std::get_if<JournalEntry>(&begun);
    if (!pending) {
        report.journalError = std::get<QString>(begun);
        return;
    }
    JournalEntry entry = *pending;
    // ID, time, applications and mode stay those of the pending entry, so the write below replaces
    // the same file.
    entry.items = report.items;
    entry.isPending = false;
    // Only `begin` makes a pending entry, and always with its folder; -1 fails the write.
    const int folder = begun.folder ? begun.folder->get() : -1;
    // The report gets either an error or the ID, and the ID is what makeDurable needs to flush
    // this write.
    if (std::optional<QString> error = write(folder, entry, PrivateFile::Flush::later))
        report.journalError = std::move(error);
    else
        report.journalID = entry.id;
}

std::optional<QString> RemovalJournal::makeDurable(const QString& id) const {
    if (!isValidID(id))
        return whyNotWritten(EINVAL);
    const SystemResult<FileDescriptor> folder = openFolder(false);
    const int error = folder ? PrivateFile::flush(folder->get(), fileName(id)) : folder.error();
    if (error != 0)
        return whyNotWritten(error);
    return std::nullopt;
}

std::optional<QString> RemovalJournal::update(const JournalEntry& entry) const {
    const SystemResult<FileDescriptor> folder = openFolder(false);
    if (!folder)
        return whyNotWritten(folder.error());
    return write(folder->get(), entry, PrivateFile::Flush::now);
}

// Unlike writeNew, this replaces the file of that ID. The ID is checked first because it may come
// from an entry built elsewhere.
std::optional<QString> RemovalJournal::write(int folder, const JournalEntry& entry,
                                             PrivateFile::Flush flush) const {
    if (!isValidID(entry.id))
        return whyNotWritten(EINVAL);
    if (const int error =
            PrivateFile::write(folder, fileName(entry.id), entry.toJson(), true, flush))
        return whyNotWritten(error);
    return std::nullopt;
}

QList<JournalEntry> RemovalJournal::entries() const {
    const SystemResult<FileDescriptor> folder = openFolder(false);
    const SystemResult<QByteArrayList> names =
        folder ? SystemCalls::namesIn(folder->get())
               : SystemResult<QByteArrayList>::failure(folder.error());
    // A folder that cannot be opened or listed gives an empty list, the same as a history without
    // entries.
    QList<JournalEntry> found;
    if (!names)
        return found;
    for (const QByteArray& name : *names) {
        if (!name.endsWith(suffix) || name.startsWith('.'))
            continue;
        const SystemResult<QByteArray> bytes = PrivateFile::read(folder->get(), name, largestEntry);
        std::optional<JournalEntry> entry = bytes ? JournalEntry::fromJson(*bytes) : std::nullopt;
        // Damaged files are passed over, and so is a file whose name does not match the ID inside:
        // a copy named x-copy.json that holds the ID x would otherwise show the same removal
        // twice.
        if (entry && fileName(entry->id) == name)
            found.append(std::move(*entry));
    }
    // Newest first. At equal times the greater ID wins, so the entry with -2 at its end comes
    // before the one without.
    std::sort(found.begin(), found.end(), [](const JournalEntry& a, const JournalEntry& b) {
        return a.time != b.time ? a.time > b.time : a.id > b.id;
    });
    return found;
}

std::optional<JournalEntry> RemovalJournal::entry(const QString& id) const {
    if (!isValidID(id))
        return std::nullopt;
    const SystemResult<FileDescriptor> folder = openFolder(false);
    const SystemResult<QByteArray> bytes =
        folder ? PrivateFile::read(folder->get(), fileName(id), largestEntry)
               : SystemResult<QByteArray>::failure(folder.error());
    std::optional<JournalEntry> found = bytes ? JournalEntry::fromJson(*bytes) : std::nullopt;
    // The same match of name and content as in entries, so a lookup by ID does not return an entry
    // that the list leaves out.
    if (!found || found->id != id)
        return std::nullopt;
    return found;
}
