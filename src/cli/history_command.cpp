/*
 * Lists the recorded removals in the order the journal gives them, as a JSON array or as
 * tab-separated lines of id, time, applications and counts. Both forms take their numbers from the
 * same entry, but only the text hides the counts of a removal that did not finish.
 */
#include "cli/commands.h"
#include "removal/removal_journal.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The dash keeps the column filled when no application was recorded.
QString applicationsText(const JournalEntry& entry) {
    return entry.applications.isEmpty() ? QStringLiteral("-")
                                        : entry.applications.join(QStringLiteral(", "));
}

// The time is in UTC here and local in the text lines. The counts are written for unfinished
// removals too, so a reader should look at "finished" before relying on them.
QJsonObject entryObject(const JournalEntry& entry) {
    return QJsonObject{{"id", entry.id},
                       {"time", entry.time.toUTC().toString(Qt::ISODate)},
                       {"applications", QJsonArray::fromStringList(entry.applications)},
                       {"permanent", entry.mode == RemovalMode::permanent},
                       {"removed", entry.removedCount()},
                       {"failed", entry.failedCount()},
                       {"inTrash", entry.itemsInTrash().size()},
                       {"finished", !entry.isPending}};
}

// A removal that never finished knows only what it was about to remove, not what went.
QString countsText(const JournalEntry& entry) {
    const QString inTrash = QString::number(entry.itemsInTrash().size());
    if (entry.isPending)
        return QStringLiteral("did not finish, %1 may be in the Trash").arg(inTrash);
    return QStringLiteral("%1 removed, %2 failed, %3 in the Trash")
        .arg(QString::number(entry.removedCount()), QString::number(entry.failedCount()), inTrash);
}

} // namespace

CommandResult runCommand(const CliContext& context, const HistoryRequest&) {
    const QList<JournalEntry> entries = RemovalJournal::of(context.places).entries();
    // JSON returns before the notice below, so an empty journal gives an empty array and nothing
    // on the error stream.
    if (context.json) {
        QJsonArray array;
        for (const JournalEntry& entry : entries)
            array.append(entryObject(entry));
        context.printJson(array);
        return Outcome::done;
    }
    // Said on the error stream, so that a script reading the lines still reads none.
    if (entries.isEmpty())
        context.err << "No removal has been recorded yet.\n";
    for (const JournalEntry& entry : entries)
        context.out << entry.id << '\t' << entry.time.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss")
                    << '\t' << applicationsText(entry) << '\t' << countsText(entry) << '\n';
    return Outcome::done;
}
