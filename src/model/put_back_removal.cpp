/*
 * Looks up a removal in the journal, restores its items and writes the entry back.
 */
#include "model/put_back_removal.h"

#include "removal/put_back.h"
#include "removal/removal_journal.h"

std::variant<PutBackReport, QString> putBackRemoval(const PutBackJob& job) {
    const RemovalJournal journal = RemovalJournal::of(job.places);
    std::optional<JournalEntry> entry = journal.entry(job.entryID);
    if (!entry)
        return QStringLiteral("No removal %1 is recorded").arg(job.entryID);
    PutBackReport report =
        Restorer(job.places, job.tools).putBack(*entry, job.allowAdministrator);
    // With nothing restored the entry is not rewritten; an error in writing travels with the
    // report.
    if (!report.restored.isEmpty())
        report.journalError = journal.update(*entry);
    return report;
}
