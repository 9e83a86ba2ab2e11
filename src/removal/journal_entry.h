#pragma once

#include "removal/removal_mode.h"
#include "removal/removal_report.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// One removal as the journal keeps it: what was removed, for which applications, and where
// each item went, so that what lies in the Trash can be put back.
struct JournalEntry {
    QString id;
    QDateTime time;
    QStringList applications;
    RemovalMode mode = RemovalMode::trash;
    QList<RemovalReport::Item> items;
    // The items put back since, by their path as handed in.
    QSet<QString> putBack;
    // Written before the removal began and never given its outcome: the program ended while
    // removing. Its items hold what was found before anything went, and no Trash path.
    bool isPending = false;

    // The items that went to the Trash and have not been put back; of a pending entry, every
    // item not put back that may have gone there.
    QList<RemovalReport::Item> itemsInTrash() const;
    qsizetype removedCount() const;
    qsizetype failedCount() const;

    QByteArray toJson() const;
    // Nothing for text that is not an entry this program wrote.
    static std::optional<JournalEntry> fromJson(const QByteArray& json);

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};
