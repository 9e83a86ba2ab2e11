#pragma once

#include "base/layout.h"
#include "platform/item_status.h"
#include "removal/removal_mode.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What the remover hands the administrator helper on its command line, and what the helper
// answers on its standard output, one line per item. Each item travels with the identity of
// the file it must still be; answers name items by their place in the request, never by path,
// and no control character crosses in either direction, so that no text can forge a line.
namespace AdministratorRemovalProtocol {

struct Item {
    QString path;
    // Absent when neither the scan nor the user could examine the item.
    std::optional<FileIdentity> identity;

    friend bool operator==(const Item&, const Item&) = default;
};

struct Request {
    RemovalMode mode = RemovalMode::trash;
    // Whose guard judges the items: the helper removes nothing that guard would refuse.
    Layout layout = Layout::macos;
    QString home;
    QString root;
    // The moment the batch started: the deletion date the Trash records.
    QDateTime stamp;
    QString trash;
    QList<Item> items;

    friend bool operator==(const Request&, const Request&) = default;
};

QStringList arguments(const Request& request);
// Nothing when the arguments are not exactly what `arguments` writes, or any holds a
// control character.
std::optional<Request> parse(const QStringList& arguments);

// `trashPath` is where the item went in the Trash; empty when it was deleted.
QString removedLine(qsizetype index, const QString& trashPath = {});
// Control characters in `reason` are written as \xNN.
QString failedLine(qsizetype index, const QString& reason);

struct Answer {
    QSet<qsizetype> removed;
    QHash<qsizetype, QString> trashPaths; // for the removed items that went there
    QHash<qsizetype, QString> reasons;    // for the items that failed
};
// Only the first answer for an item counts, and only for an index the request had.
Answer parseAnswer(const QString& output, qsizetype itemCount);

} // namespace AdministratorRemovalProtocol
