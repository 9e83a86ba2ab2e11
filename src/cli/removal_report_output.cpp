#include "cli/removal_report_output.h"

#include "model/view_texts.h"
#include "platform/terminal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject reportObject(const RemovalReport& report, const std::optional<QString>& appName) {
    QJsonArray removed;
    for (const FileUrl& url : report.removed)
        removed.append(url.path());
    QJsonArray failed;
    for (const RemovalReport::Failure& failure : report.failed)
        failed.append(QJsonObject{{"path", failure.url.path()}, {"reason", failure.reason}});
    QJsonObject object{{"removed", removed}, {"failed", failed}, {"freedBytes", report.freedBytes}};
    if (appName)
        object.insert(QStringLiteral("app"), *appName);
    return object;
}

} // namespace

void printRemovalReport(QTextStream& out, const RemovalReport& report, bool json,
                        const std::optional<QString>& appName) {
    if (json) {
        out << QJsonDocument(reportObject(report, appName)).toJson(QJsonDocument::Indented);
        out.flush();
        return;
    }
    for (const FileUrl& url : report.removed)
        out << "removed\t" << url.path() << '\n';
    for (const RemovalReport::Failure& failure : report.failed)
        out << "failed\t" << failure.url.path() << '\t' << failure.reason << '\n';
    if (appName)
        out << ViewTexts::reportHeading(*appName, report) << '\n';
    out << ViewTexts::reportSummary(report) << '\n';
    out.flush();
}

bool confirmOnTerminal(const QString& question) {
    if (!Platform::standardInputIsTerminal())
        return false;
    QTextStream err(stderr);
    err << question << " [yes/no] ";
    err.flush();
    const std::optional<QString> answer = Platform::readLineFromStandardInput();
    return answer && answer->trimmed().compare(u"yes", Qt::CaseInsensitive) == 0;
}
