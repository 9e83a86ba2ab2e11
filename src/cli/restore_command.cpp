/*
 * Puts a recorded removal back. chosenEntry picks the journal entry, the user is asked about the
 * items it still has in the Trash, and putBackRemoval does the work from the entry's id. The
 * result is printed as JSON or plain lines, while trouble with the journal goes to the error
 * stream. Only items that failed to go back decide the outcome.
 */
#include "cli/commands.h"
#include "cli/confirmation.h"
#include "cli/removal_report_output.h"
#include "model/put_back_removal.h"
#include "removal/removal_journal.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The id named, or the newest entry's.
CliResult<JournalEntry> chosenEntry(const CliContext& context, const RestoreRequest& request) {
    const RemovalJournal journal = RemovalJournal::of(context.places);
    if (!request.removalID) {
        const QList<JournalEntry> entries = journal.entries();
        if (entries.isEmpty())
            return CliError::unresolved(QStringLiteral("no removal is recorded"));
        // Relies on entries() listing the newest first.
        return entries.first();
    }
    // An id that is not recorded is an error; it does not fall back to the newest entry, which
    // would put back something the user did not name.
    std::optional<JournalEntry> entry = journal.entry(*request.removalID);
    if (!entry)
        return CliError::unresolved(
            QStringLiteral("no removal %1 is recorded").arg(*request.removalID));
    // Moves the entry out of the optional instead of copying it.
    return *std::move(entry);
}

void printReport(const CliContext& context, const PutBackReport& report) {
    if (context.json) {
        QJsonArray restored;
        for (const FilePath& url : report.restored)
            restored.append(url.path());
        QJsonArray failed;
        for (const RemovalReport::Failure& failure : report.failed)
            failed.append(QJsonObject{{"path", failure.url.path()}, {"reason", failure.reason}});
        // The same four keys are written in each case, with nothingToPutBack null unless the
        // report sets it.
        context.printJson(QJsonObject{
            {"id", report.entryID},
            {"restored", restored},
            {"failed", failed},
            {"nothingToPutBack",
             report.nothingToPutBack ? QJsonValue(*report.nothingToPutBack) : QJsonValue()}});
        return;
    }
    // The message replaces the item lines and the count, so nothing else is printed in the plain
    // form.
    if (report.nothingToPutBack) {
        context.out << *report.nothingToPutBack << '\n';
        return;
    }
    for (const FilePath& url : report.restored)
        context.out << "restored\t" << url.path() << '\n';
    for (const RemovalReport::Failure& failure : report.failed)
        context.out << "failed\t" << failure.url.path() << '\t' << failure.reason << '\n';
    context.out << report.restored.size() << (report.restored.size() == 1 ? " item" : " items")
                << " put back, " << report.failed.size()
                << (report.failed.size() == 1 ? " failure\n" : " failures\n");
}

} // namespace

CommandResult runCommand(const CliContext& context, const RestoreRequest& request) {
    const CliResult<JournalEntry> chosen = chosenEntry(context, request);
    if (const CliError* error = std::get_if<CliError>(&chosen))
        return *error;
    // Refers into chosen, which must stay alive for as long as entry is used.
    const JournalEntry& entry = std::get<JournalEntry>(chosen);
    const qsizetype inTrash = entry.itemsInTrash().size();
    // With nothing left in the Trash there is nothing to ask about.
    if (const std::optional<CliError> stop = askFirst(
            request.confirmed || inTrash == 0,
            {QStringLiteral("Put back %1 %2 of removal %3?")
                 .arg(QString::number(inTrash), inTrash == 1 ? u"item" : u"items", entry.id),
             QStringLiteral("restore asks first; pass --yes when standard input is no terminal"),
             putBackDeclined()}))
        return *stop;
    // Runs even when inTrash is 0: only the question is skipped then, and the report can still say
    // why there was nothing to put back.
    const auto result =
        putBackRemoval({entry.id, context.places, SystemTools{}, request.allowAdministrator});
    if (const QString* error = std::get_if<QString>(&result))
        return CliError::unresolved(*error);
    const PutBackReport& report = std::get<PutBackReport>(result);
    // Printed before the journal error, so the user learns what was put back even if the journal
    // had trouble.
    printReport(context, report);
    if (report.journalError)
        printDiagnostic(context.err, *report.journalError);
    return outcomeOf(!report.failed.isEmpty());
}
