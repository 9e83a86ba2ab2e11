/*
 * Prints what a removal did, as tab-separated lines or as one JSON object, and then settles its
 * journal entry. printRemovalReport splits the output by application only when byApp holds more
 * than one; otherwise it works from the report alone. The JSON starts from jsonReport, and the
 * application, installer and extra keys are inserted on top. settleJournal belongs after the
 * printing, as it flushes the output before it turns to the journal.
 */
#include "cli/removal_report_output.h"

#include "base/byte_count.h"
#include "cli/cli_error.h"
#include "cli/json_records.h"
#include "cli/text_field.h"
#include "model/view_texts.h"
#include "removal/removal_journal.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Only 1 takes the singular, so zero gives "0 failures" and one gives "1 failure".
QString counted(qsizetype count, const char* one, const char* many) {
    return QString::number(count) + u' ' + QLatin1StringView(count == 1 ? one : many);
}

// A missing reason drops its column instead of leaving it empty, so the line has four or five
// fields.
void printInstallerLine(QTextStream& out, const InstallerStep& step) {
    out << "installer\t" << rawValue(step.kind) << '\t' << escapedField(step.name) << '\t'
        << rawValue(step.outcome);
    if (!step.reason.isEmpty())
        out << '\t' << escapedField(step.reason);
    out << '\n';
}

// Removed items first, then the failures, each in report order.
void printItemLines(QTextStream& out, const QList<RemovalReport::Item>& items) {
    // Two passes over the list put the removed items first while keeping the report's order within
    // each half.
    for (const RemovalReport::Item& item : items) {
        if (!item.isRemoved())
            continue;
        out << "removed\t" << escapedField(item.url.path());
        // The third field appears only for an item with a trashPath, so a reader must accept lines
        // of two or three fields.
        if (item.trashPath)
            out << '\t' << escapedField(item.trashPath->path());
        out << '\n';
    }
    for (const RemovalReport::Item& item : items) {
        if (!item.isRemoved())
            out << "failed\t" << escapedField(item.url.path()) << '\t'
                << escapedField(item.reason) << '\n';
    }
}

QJsonArray jsonByApp(const QList<AppReport>& byApp) {
    QJsonArray apps;
    for (const AppReport& group : byApp) {
        QJsonArray items;
        for (const RemovalReport::Item& item : group.items)
            items.append(toJson(item));
        QJsonObject object{{"app", group.app.name}, {"items", items}};
        // Without an installer step the key is absent, not null.
        if (group.installer)
            object.insert(QStringLiteral("installer"), toJson(*group.installer));
        apps.append(object);
    }
    return apps;
}

// Each item is written in full under "items" and again in short form under exactly one of
// "removed" and "failed", depending on isRemoved.
QJsonObject jsonReport(const RemovalReport& report) {
    QJsonArray items;
    QJsonArray removed;
    QJsonArray failed;
    for (const RemovalReport::Item& item : report.items) {
        items.append(toJson(item));
        if (item.isRemoved())
            removed.append(item.url.path());
        else
            failed.append(QJsonObject{{"path", item.url.path()}, {"reason", item.reason}});
    }
    return {{"items", items},
            {"removed", removed},
            {"failed", failed},
            {"freedBytes", report.freedBytes},
            {"forcedToQuit", QJsonArray::fromStringList(report.forcedToQuit)},
            {"journalID", report.journalID ? QJsonValue(*report.journalID) : QJsonValue()}};
}

} // namespace

void printRemovalReport(QTextStream& out, const RemovalReport& report, bool json,
                        const std::optional<QString>& appName, const QJsonObject& extra,
                        const QList<AppReport>& byApp) {
    // A byApp with one entry counts as not grouped, and its contents are then not used at all.
    const bool grouped = byApp.size() > 1;
    if (json) {
        QJsonObject object = jsonReport(report);
        if (appName)
            object.insert(QStringLiteral("app"), *appName);
        // In a grouped report the installer steps sit inside each application's object, so the
        // top-level "installer" key is left for the ungrouped form.
        if (grouped)
            object.insert(QStringLiteral("apps"), jsonByApp(byApp));
        else if (const std::optional<InstallerStep> step = report.installer())
            object.insert(QStringLiteral("installer"), toJson(*step));
        // Inserted last, so an extra key with the same name as one of the report's replaces its
        // value.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            object.insert(it.key(), it.value());
        // This branch returns without flushing, so the text may stay in the stream's buffer until
        // a later flush, such as the one in settleJournal.
        out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return;
    }
    if (appName)
        out << escapedField(*appName) << '\n';
    for (const QString& name : report.forcedToQuit)
        out << escapedField(ViewTexts::forcedToQuit(name)) << '\n';
    if (grouped) {
        for (const AppReport& group : byApp) {
            out << "app\t" << escapedField(group.app.name) << '\n';
            if (group.installer)
                printInstallerLine(out, *group.installer);
            printItemLines(out, group.items);
        }
    } else {
        for (const RemovalReport::InstallerRun& run : report.installers)
            printInstallerLine(out, run.step);
        printItemLines(out, report.items);
    }
    // The removed count is what remains after the failures: 7 items with 2 failures read "5 items
    // removed, 2 failures". It comes from the whole report in the grouped form too.
    const QList<RemovalReport::Failure> failed = report.failed();
    out << counted(report.items.size() - failed.size(), "item removed", "items removed") << ", "
        << counted(failed.size(), "failure", "failures") << ", "
        << ByteCount::text(report.freedBytes) << " freed\n";
    out.flush();
}

void settleJournal(const CliContext& context, const RemovalReport& report) {
    // The report is pushed out first, so the user does not wait for the disk to see it.
    context.out.flush();
    // With a journal ID the error can only come from making the entry durable; without one it is
    // the error the report already carries, if there is one. It goes out as a diagnostic and
    // leaves the command's outcome alone.
    const std::optional<QString> error =
        report.journalID ? RemovalJournal::of(context.places).makeDurable(*report.journalID)
                         : report.journalError;
    if (error)
        printDiagnostic(context.err, *error + QStringLiteral("; it cannot be put back from here"));
}
