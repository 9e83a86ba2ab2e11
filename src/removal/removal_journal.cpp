#include "removal/removal_journal.h"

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

QString idAt(const QDateTime& time, int attempt) {
    const QString stamp = time.toUTC().toString(u"yyyyMMdd-HHmmss-zzz");
    return attempt == 1 ? stamp : stamp + u'-' + QString::number(attempt);
}

SystemResult<FileDescriptor> openFolder(const QByteArray& folder, const QByteArray& base,
                                        bool making) {
    return making ? SystemCalls::openOrMakeFolderNoFollow(folder, base, 0700)
                  : SystemCalls::openFolderNoFollow(folder);
}

QString whyNotWritten(const QByteArray& folder, int error) {
    return QStringLiteral("The removal could not be recorded in %1: %2")
        .arg(QFile::decodeName(folder),
             error == ELOOP ? QStringLiteral("a folder on its path is a symbolic link")
                            : qt_error_string(error));
}

} // namespace

RemovalJournal RemovalJournal::of(const Places& places) {
    const QByteArray homePath = QFile::encodeName(places.home.path());
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    if (places.root.path() == u"/" && stateHome.startsWith('/'))
        return RemovalJournal(stateHome + "/ornivex/history", stateHome);
    return RemovalJournal(homePath + "/.local/state/ornivex/history", homePath);
}

RemovalJournal::RemovalJournal(const QByteArray& folder, const QByteArray& base)
    : m_folder(folder), m_base(base) {}

bool RemovalJournal::isValidID(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z][0-9A-Za-z-]{0,63}$"));
    return pattern.match(id).hasMatch();
}

std::variant<JournalEntry, QString> RemovalJournal::record(const QStringList& applications,
                                                           RemovalMode mode,
                                                           const RemovalReport& report,
                                                           const QDateTime& time) const {
    const SystemResult<FileDescriptor> folder = openFolder(m_folder, m_base, true);
    if (!folder)
        return whyNotWritten(m_folder, folder.error());
    JournalEntry entry{{}, time, applications, mode, report.items, {}};
    for (int attempt = 1; attempt <= mostIDsTried; ++attempt) {
        entry.id = idAt(time, attempt);
        const int error =
            PrivateFile::write(folder->get(), fileName(entry.id), entry.toJson(), false);
        if (error == 0)
            return entry;
        if (error != EEXIST)
            return whyNotWritten(m_folder, error);
    }
    return whyNotWritten(m_folder, EEXIST);
}

void RemovalJournal::note(RemovalReport& report, const QStringList& applications, RemovalMode mode,
                          const QDateTime& time) const {
    const auto recorded = record(applications, mode, report, time);
    if (const auto* entry = std::get_if<JournalEntry>(&recorded))
        report.journalID = entry->id;
    else
        report.journalError = std::get<QString>(recorded);
}

std::optional<QString> RemovalJournal::update(const JournalEntry& entry) const {
    if (!isValidID(entry.id))
        return whyNotWritten(m_folder, EINVAL);
    const SystemResult<FileDescriptor> folder = openFolder(m_folder, m_base, false);
    const int error =
        folder ? PrivateFile::write(folder->get(), fileName(entry.id), entry.toJson(), true)
               : folder.error();
    if (error != 0)
        return whyNotWritten(m_folder, error);
    return std::nullopt;
}

QList<JournalEntry> RemovalJournal::entries() const {
    const SystemResult<FileDescriptor> folder = openFolder(m_folder, m_base, false);
    const SystemResult<QByteArrayList> names =
        folder ? SystemCalls::namesIn(folder->get())
               : SystemResult<QByteArrayList>::failure(folder.error());
    QList<JournalEntry> found;
    if (!names)
        return found;
    for (const QByteArray& name : *names) {
        if (!name.endsWith(suffix) || name.startsWith('.'))
            continue;
        const SystemResult<QByteArray> bytes = PrivateFile::read(folder->get(), name, largestEntry);
        std::optional<JournalEntry> entry = bytes ? JournalEntry::fromJson(*bytes) : std::nullopt;
        if (entry && fileName(entry->id) == name)
            found.append(std::move(*entry));
    }
    std::sort(found.begin(), found.end(), [](const JournalEntry& a, const JournalEntry& b) {
        return a.time != b.time ? a.time > b.time : a.id > b.id;
    });
    return found;
}

std::optional<JournalEntry> RemovalJournal::entry(const QString& id) const {
    if (!isValidID(id))
        return std::nullopt;
    const SystemResult<FileDescriptor> folder = openFolder(m_folder, m_base, false);
    const SystemResult<QByteArray> bytes =
        folder ? PrivateFile::read(folder->get(), fileName(id), largestEntry)
               : SystemResult<QByteArray>::failure(folder.error());
    std::optional<JournalEntry> found = bytes ? JournalEntry::fromJson(*bytes) : std::nullopt;
    if (!found || found->id != id)
        return std::nullopt;
    return found;
}
