#include "model/view_texts.h"

#include "base/byte_count.h"
#include "model/app_selection.h"

#include <QStringList>

#include <algorithm>

namespace ViewTexts {

namespace {

const QString middleDot = QStringLiteral(" \u00B7 ");

bool hasSystemItem(const QList<Leftover>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const Leftover& item) { return item.isSystemLocation; });
}

} // namespace

QString selectionSummary(qsizetype selectedCount, qsizetype itemCount, qint64 selectedSize) {
    return QString::number(selectedCount) + QStringLiteral(" of ") + QString::number(itemCount) +
           QStringLiteral(" items selected") + middleDot + ByteCount::text(selectedSize);
}

QString identityLine(const AppInfo& app) {
    QStringList parts;
    if (app.bundleID)
        parts.append(*app.bundleID);
    if (app.version)
        parts.append(QStringLiteral("version ") + *app.version);
    return parts.join(middleDot);
}

QString confirmationTitle(const QString& appName) {
    return QStringLiteral("Uninstall ") + appName + u'?';
}

QString confirmationButton(bool deletePermanently) {
    return deletePermanently ? QStringLiteral("Delete Permanently")
                             : QStringLiteral("Move to Trash");
}

QString confirmationMessage(const QList<Leftover>& selectedItems, bool deletePermanently,
                            const QString& appName, bool isRunning) {
    const qsizetype count = selectedItems.size();
    QString message = QString::number(count) + QStringLiteral(" selected item");
    if (count != 1)
        message += u's';
    message += QStringLiteral(" (") + ByteCount::text(totalSize(selectedItems)) +
               QStringLiteral(") will be ");
    message += deletePermanently ? QStringLiteral("deleted permanently. This cannot be undone.")
                                 : QStringLiteral("moved to the Trash.");
    if (isRunning)
        message += u' ' + appName + QStringLiteral(" is running and will be quit first.");
    if (hasSystemItem(selectedItems))
        message +=
            QStringLiteral(" macOS may ask for an administrator password for system-wide items.");
    return message;
}

bool isClean(const RemovalReport& report) {
    return report.failed.isEmpty() &&
           (!report.installer || report.installer->outcome == InstallerOutcome::removed);
}

QString reportHeading(const QString& appName, const RemovalReport& report) {
    if (report.installer && !report.installer->allowsLeftovers())
        return appName + QStringLiteral(" was not uninstalled");
    if (report.installer && report.installer->outcome == InstallerOutcome::skipped)
        return appName + QStringLiteral(": the application itself was left alone");
    return appName + (isClean(report) ? QStringLiteral(" was uninstalled")
                                      : QStringLiteral(": some items could not be removed"));
}

QString reportSummary(const RemovalReport& report) {
    return QString::number(report.removed.size()) + QStringLiteral(" items removed") + middleDot +
           ByteCount::text(report.freedBytes);
}

} // namespace ViewTexts
