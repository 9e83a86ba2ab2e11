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

QString counted(qsizetype count, const char* one, const char* many) {
    return QString::number(count) + u' ' + QLatin1StringView(count == 1 ? one : many);
}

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
                        const std::optional<QString>& appName, const QJsonObject& extra) {
    if (json) {
        QJsonObject object = jsonReport(report);
        if (appName)
            object.insert(QStringLiteral("app"), *appName);
        if (report.installer)
            object.insert(QStringLiteral("installer"), toJson(*report.installer));
        for (auto it = extra.begin(); it != extra.end(); ++it)
            object.insert(it.key(), it.value());
        out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return;
    }
    if (appName)
        out << escapedField(*appName) << '\n';
    for (const QString& name : report.forcedToQuit)
        out << escapedField(ViewTexts::forcedToQuit(name)) << '\n';
    if (const auto& step = report.installer) {
        out << "installer\t" << rawValue(step->kind) << '\t' << escapedField(step->name) << '\t'
            << rawValue(step->outcome);
        if (!step->reason.isEmpty())
            out << '\t' << escapedField(step->reason);
        out << '\n';
    }
    const QList<RemovalReport::Failure> failed = report.failed();
    for (const RemovalReport::Item& item : report.items) {
        if (!item.isRemoved())
            continue;
        out << "removed\t" << escapedField(item.url.path());
        if (item.trashPath)
            out << '\t' << escapedField(item.trashPath->path());
        out << '\n';
    }
    for (const RemovalReport::Failure& failure : failed)
        out << "failed\t" << escapedField(failure.url.path()) << '\t'
            << escapedField(failure.reason) << '\n';
    out << counted(report.items.size() - failed.size(), "item removed", "items removed") << ", "
        << counted(failed.size(), "failure", "failures") << ", "
        << ByteCount::text(report.freedBytes) << " freed\n";
    out.flush();
}

void settleJournal(const CliContext& context, const RemovalReport& report) {
    context.out.flush();
    const std::optional<QString> error =
        report.journalID ? RemovalJournal::of(context.places).makeDurable(*report.journalID)
                         : report.journalError;
    if (error)
        printDiagnostic(context.err, *error + QStringLiteral("; it cannot be put back from here"));
}
