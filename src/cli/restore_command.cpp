#include "cli/command_arguments.h"
#include "cli/commands.h"
#include "cli/removal_report_output.h"
#include "model/put_back_removal.h"
#include "platform/terminal.h"
#include "removal/removal_journal.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The id named, or the newest entry's for --last; nothing once the error is printed.
std::optional<JournalEntry> chosenEntry(const CliContext& context, const ParsedOptions& options) {
    const RemovalJournal journal = RemovalJournal::of(context.places);
    const bool last = options.flags.contains(QStringLiteral("--last"));
    if (last == !options.positionals.isEmpty() || options.positionals.size() > 1) {
        context.usageError(QStringLiteral("restore takes one removal id or --last"));
        return std::nullopt;
    }
    if (last) {
        const QList<JournalEntry> entries = journal.entries();
        if (entries.isEmpty())
            context.failure(QStringLiteral("no removal is recorded"));
        return entries.isEmpty() ? std::nullopt : std::optional(entries.first());
    }
    std::optional<JournalEntry> entry = journal.entry(options.positionals.first());
    if (!entry)
        context.failure(
            QStringLiteral("no removal %1 is recorded").arg(options.positionals.first()));
    return entry;
}

void printReport(const CliContext& context, const PutBackReport& report) {
    if (context.json) {
        QJsonArray restored;
        for (const FilePath& url : report.restored)
            restored.append(url.path());
        QJsonArray failed;
        for (const RemovalReport::Failure& failure : report.failed)
            failed.append(QJsonObject{{"path", failure.url.path()}, {"reason", failure.reason}});
        context.printJson(QJsonObject{
            {"id", report.entryID},
            {"restored", restored},
            {"failed", failed},
            {"nothingToPutBack",
             report.nothingToPutBack ? QJsonValue(*report.nothingToPutBack) : QJsonValue()}});
        return;
    }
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

const QList<Option> restoreOptions{{"--yes", false}, {"--last", false}, {"--no-admin", false}};

int restoreCommand(const CliContext& context, const QStringList& arguments) {
    const std::optional<ParsedOptions> parsed =
        commandArguments(context, arguments, restoreOptions, Positionals::any,
                         QStringLiteral("restore takes one removal id or --last"));
    if (!parsed)
        return CliContext::errorStatus;
    const std::optional<JournalEntry> entry = chosenEntry(context, *parsed);
    if (!entry)
        return CliContext::errorStatus;
    const qsizetype inTrash = entry->itemsInTrash().size();
    if (inTrash > 0 && !parsed->flags.contains(QStringLiteral("--yes"))) {
        if (!Platform::standardInputIsTerminal())
            return context.usageError(QStringLiteral(
                "restore asks first; pass --yes when standard input is no terminal"));
        if (!confirmOnTerminal(
                QStringLiteral("Put back %1 %2 of removal %3?")
                    .arg(QString::number(inTrash), inTrash == 1 ? u"item" : u"items", entry->id)))
            return declined(context, "put back");
    }
    const auto result = putBackRemoval({entry->id, context.places, SystemTools{},
                                        !parsed->flags.contains(QStringLiteral("--no-admin"))});
    if (const QString* error = std::get_if<QString>(&result))
        return context.failure(*error);
    const PutBackReport& report = std::get<PutBackReport>(result);
    printReport(context, report);
    if (report.journalError)
        context.err << "ornivex-cli: " << *report.journalError << '\n';
    return report.failed.isEmpty() ? 0 : 1;
}
