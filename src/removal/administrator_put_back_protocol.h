#pragma once

#include "platform/item_status.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The administrator helper's put-back mode: what the user's process asks on the helper's
// command line, and what the helper answers, one line per item. As in the removal's exchange,
// answers name items by their place in the request and no control character crosses.
namespace AdministratorPutBackProtocol {

struct Item {
    QString trashPath;
    QString original;
    FileIdentity identity;

    friend bool operator==(const Item&, const Item&) = default;
};

struct Request {
    QString home;
    QString root;
    QList<Item> items;

    friend bool operator==(const Request&, const Request&) = default;
};

// The arguments after the helper's name; the first is always "--put-back".
QStringList arguments(const Request& request);
bool isPutBack(const QStringList& arguments);
// Nothing when the arguments are not exactly what `arguments` writes, or any holds a
// control character.
std::optional<Request> parse(const QStringList& arguments);

QString restoredLine(qsizetype index);
QString failedLine(qsizetype index, const QString& reason);

struct Answer {
    QSet<qsizetype> restored;
    QHash<qsizetype, QString> reasons;
};
// Only the first answer for an item counts, and only for an index the request had.
Answer parseAnswer(const QString& output, qsizetype itemCount);

} // namespace AdministratorPutBackProtocol
