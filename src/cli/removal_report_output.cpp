#include "cli/removal_report_output.h"

#include "base/byte_count.h"
#include "cli/json_records.h"
#include "platform/terminal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString counted(qsizetype count, const char* one, const char* many) {
    return QString::number(count) + u' ' + QLatin1StringView(count == 1 ? one : many);
}

} // namespace

void printRemovalReport(QTextStream& out, const RemovalReport& report, bool json,
                        const std::optional<QString>& appName) {
    if (json) {
        QJsonArray removed;
        for (const FilePath& url : report.removed)
            removed.append(url.path());
        QJsonArray failed;
        for (const RemovalReport::Failure& failure : report.failed)
            failed.append(QJsonObject{{"path", failure.url.path()}, {"reason", failure.reason}});
        // Qt writes the keys in order, so "app" comes first.
        QJsonObject object{
            {"removed", removed}, {"failed", failed}, {"freedBytes", report.freedBytes}};
        if (appName)
            object.insert(QStringLiteral("app"), *appName);
        if (report.installer)
            object.insert(QStringLiteral("installer"), toJson(*report.installer));
        out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return;
    }
    if (appName)
        out << *appName << '\n';
    if (const auto& step = report.installer) {
        out << "installer\t" << rawValue(step->kind) << '\t' << step->name << '\t'
            << rawValue(step->outcome);
        if (!step->reason.isEmpty())
            out << '\t' << step->reason;
        out << '\n';
    }
    for (const FilePath& url : report.removed)
        out << "removed\t" << url.path() << '\n';
    for (const RemovalReport::Failure& failure : report.failed)
        out << "failed\t" << failure.url.path() << '\t' << failure.reason << '\n';
    out << counted(report.removed.size(), "item removed", "items removed") << ", "
        << counted(report.failed.size(), "failure", "failures") << ", "
        << ByteCount::text(report.freedBytes) << " freed\n";
    out.flush();
}

bool confirmOnTerminal(const QString& question) {
    if (!Platform::standardInputIsTerminal())
        return false;
    QTextStream err(stderr);
    err << question << " [y/N] ";
    err.flush();
    QTextStream in(stdin);
    const QString answer = in.readLine().trimmed().toLower();
    return answer == u"y" || answer == u"yes";
}
