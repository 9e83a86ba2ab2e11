#include "base/byte_count.h"
#include "cli/command_arguments.h"
#include "cli/commands.h"
#include "cli/named_items.h"
#include "cli/option_parser.h"
#include "cli/removal_report_output.h"
#include "platform/terminal.h"
#include "removal/removal_journal.h"
#include "removal/remover.h"

namespace {

QString question(const QList<Leftover>& items, Remover::Mode mode) {
    qint64 bytes = 0;
    for (const Leftover& item : items)
        bytes += item.size;
    const QString what = QStringLiteral("%1 %2 (%3)")
                             .arg(QString::number(items.size()),
                                  items.size() == 1 ? u"item" : u"items", ByteCount::text(bytes));
    return mode == Remover::Mode::permanent ? QStringLiteral("Delete %1 permanently?").arg(what)
                                            : QStringLiteral("Move %1 to the Trash?").arg(what);
}

} // namespace

const QList<Option> removeOptions{{"--permanent", false}, {"--no-admin", false}, {"--yes", false}};

int removeCommand(const CliContext& context, const QStringList& arguments) {
    const std::optional<ParsedOptions> parsed =
        commandArguments(context, arguments, removeOptions, Positionals::atLeastOne,
                         QStringLiteral("remove needs at least one path"));
    if (!parsed)
        return CliContext::errorStatus;
    const ParsedOptions& options = *parsed;

    const Remover::Mode mode = options.flags.contains(QStringLiteral("--permanent"))
                                   ? Remover::Mode::permanent
                                   : Remover::Mode::trash;
    // Sizes are measured before anything goes; paths are judged exactly as written.
    QList<Leftover> items = namedItems(options.positionals);
    const QList<RemovalReport::Item> refused = takeProtectedBundles(items);
    if (!options.flags.contains(QStringLiteral("--yes"))) {
        if (!Platform::standardInputIsTerminal())
            return context.usageError(
                QStringLiteral("remove asks first; pass --yes when standard input is no terminal"));
        if (!confirmOnTerminal(question(items, mode)))
            return declined(context);
    }

    const RemovalJournal journal = RemovalJournal::of(context.places);
    const RemovalJournal::Begun begun = journal.begin({}, mode, items);
    const Remover remover(context.places);
    RemovalReport report = remover.remove(
        items, {.mode = mode,
                .allowAdministrator = !options.flags.contains(QStringLiteral("--no-admin")),
                .stopsLaunchJobs = true});
    report.items = refused + report.items;
    journal.finish(begun, report);
    printRemovalReport(context.out, report, context.json);
    settleJournal(context, report);
    return report.failed().isEmpty() ? 0 : 1;
}
