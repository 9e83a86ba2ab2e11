#include "cli/removal_report_output.h"

#include "base/byte_count.h"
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
            {"removed", removed},
            {"failed", failed},
            {"freedBytes", report.freedBytes},
            {"journalID", report.journalID ? QJsonValue(*report.journalID) : QJsonValue()}};
        if (appName)
            object.insert(QStringLiteral("app"), *appName);
        out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return;
    }
    if (appName)
        out << *appName << '\n';
    for (const FilePath& url : report.removed)
        out << "removed\t" << url.path() << '\n';
    for (const RemovalReport::Failure& failure : report.failed)
        out << "failed\t" << failure.url.path() << '\t' << failure.reason << '\n';
    out << counted(report.removed.size(), "item removed", "items removed") << ", "
        << counted(report.failed.size(), "failure", "failures") << ", "
        << ByteCount::text(report.freedBytes) << " freed\n";
    out.flush();
}

void warnIfUnrecorded(QTextStream& err, const RemovalReport& report) {
    if (!report.journalError)
        return;
    err << "ornivex-cli: " << *report.journalError << "; it cannot be put back from here\n";
    err.flush();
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
