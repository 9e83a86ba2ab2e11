/*
 * Words a put back report and the journal's entries, with counts passing through one helper that
 * gives "1 item" but "0 items" and "2 items".
 */
#include "model/put_back_texts.h"

#include <QLocale>

namespace PutBackTexts {

namespace {

QString items(qsizetype count) {
    return count == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(count);
}

} // namespace

bool isClean(const PutBackReport& report) {
    return report.failed.isEmpty();
}

// One failure decides the heading even when other items went back: with 3 restored and 1 failed it
// reads "1 item could not be put back", and the summary gives both counts.
QString heading(const PutBackReport& report) {
    if (report.nothingToPutBack)
        return QStringLiteral("Nothing to put back");
    if (!report.failed.isEmpty())
        return QStringLiteral("%1 could not be put back").arg(items(report.failed.size()));
    return QStringLiteral("Put back %1").arg(items(report.restored.size()));
}

QString summary(const PutBackReport& report) {
    if (report.nothingToPutBack)
        return *report.nothingToPutBack;
    return QStringLiteral("%1 put back, %2 failed")
        .arg(items(report.restored.size()), QString::number(report.failed.size()));
}

QString entryTitle(const JournalEntry& entry) {
    return entry.applications.isEmpty() ? QStringLiteral("Removed items")
                                        : entry.applications.join(QStringLiteral(", "));
}

// A pending entry is tested before the mode, so an unfinished permanent removal is also worded as
// unfinished. A finished permanent one names no Trash count.
QString entryDetail(const JournalEntry& entry) {
    const QString when = QLocale().toString(entry.time.toLocalTime(), QLocale::ShortFormat);
    const QString removed = QStringLiteral("%1 removed").arg(items(entry.removedCount()));
    if (entry.isPending)
        return QStringLiteral("%1 \u00b7 did not finish \u00b7 %2 may be in the Trash")
            .arg(when, QString::number(entry.itemsInTrash().size()));
    if (entry.mode == RemovalMode::permanent)
        return QStringLiteral("%1 \u00b7 %2 permanently").arg(when, removed);
    return QStringLiteral("%1 \u00b7 %2 \u00b7 %3 in the Trash")
        .arg(when, removed, QString::number(entry.itemsInTrash().size()));
}

} // namespace PutBackTexts
