#pragma once

#include "platform/item_status.h"
#include "removal/removal_mode.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What the remover hands the administrator helper on its command line, and what the helper
// answers on its standard output, one line per item. Paths come from the safety guard, which
// refuses control characters, so a tab or a line break never occurs inside one.
namespace AdminHelperProtocol {

struct Request {
    RemovalMode mode = RemovalMode::trash;
    QString home;
    QString root;
    // The moment the batch started: the deletion date the Trash records.
    QDateTime stamp;
    QString trash;
    QStringList paths;

    friend bool operator==(const Request&, const Request&) = default;
};

QStringList arguments(const Request& request);
// Nothing when the arguments are not exactly what `arguments` writes.
std::optional<Request> parse(const QStringList& arguments);

// A removed item's line carries, when it went to the Trash, its entry there and the file's
// identity, so that it can be put back.
QString removedLine(const QString& path, const QString& trashPath = {},
                    const std::optional<FileIdentity>& identity = std::nullopt);
QString failedLine(const QString& path, const QString& reason);

struct Answer {
    QSet<QString> removed;
    QHash<QString, QString> reasons; // by path, for the items that failed
    QHash<QString, QString> trashPaths;
    QHash<QString, FileIdentity> identities;
};
Answer parseAnswer(const QString& output);

} // namespace AdminHelperProtocol
