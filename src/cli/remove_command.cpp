/*
 * Removes the paths named on the command line, once the user agrees. The order matters: items are
 * measured and identified, protected bundles are split off, the question is asked, and only then
 * does the remover run. The refused bundles rejoin the report before the journal is finished and
 * the result printed, so they count as failures in the outcome too.
 */
#include "base/byte_count.h"
#include "cli/commands.h"
#include "cli/confirmation.h"
#include "cli/named_items.h"
#include "cli/removal_report_output.h"
#include "removal/removal_journal.h"
#include "removal/remover.h"

namespace {

// The total covers only the items passed in, so bundles already split off are not part of what the
// user agrees to.
QString question(const QList<Leftover>& items, RemovalMode mode) {
    qint64 bytes = 0;
    for (const Leftover& item : items)
        bytes += item.size;
    const QString what = QStringLiteral("%1 %2 (%3)")
                             .arg(QString::number(items.size()),
                                  items.size() == 1 ? u"item" : u"items", ByteCount::text(bytes));
    return mode == RemovalMode::permanent ? QStringLiteral("Delete %1 permanently?").arg(what)
                                          : QStringLiteral("Move %1 to the Trash?").arg(what);
}

} // namespace

CommandResult runCommand(const CliContext& context, const RemoveRequest& request) {
    // Sizes are measured before anything goes; paths are judged exactly as written.
    QList<Leftover> items = namedItems(request.paths);
    const QList<RemovalReport::Item> refused = takeProtectedBundles(items);
    if (const std::optional<CliError> stop = askFirst(
            request.confirmed,
            {question(items, request.mode),
             QStringLiteral("remove asks first; pass --yes when standard input is no terminal"),
             removalDeclined()}))
        return *stop;

    const RemovalJournal journal = RemovalJournal::of(context.places);
    // Handed to the beforeRemoving hook and read again by finish, so it has to outlive the remove
    // call.
    RemovalJournal::Begun begun;
    const Remover remover(context.places);
    RemovalReport report =
        remover.remove(items, {.mode = request.mode,
                               .allowAdministrator = request.allowAdministrator,
                               .stopsLaunchJobs = true,
                               .beforeRemoving = journal.beginInto(begun, {}, request.mode)});
    // Joined before finish, so that the journal and the printed report are given the same list,
    // with the refused bundles first.
    report.items = refused + report.items;
    journal.finish(begun, report);
    printRemovalReport(context.out, report, context.json);
    settleJournal(context, report);
    return outcomeOf(!report.failed().isEmpty());
}
