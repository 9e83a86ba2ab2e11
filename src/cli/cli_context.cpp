/*
 * Prints a command's JSON result and makes written paths absolute against the current folder.
 */
#include "cli/cli_context.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void CliContext::printJson(const QJsonValue& value) const {
    // A value that is neither array nor object would print as an empty object.
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << document.toJson(QJsonDocument::Indented);
}

FilePath absolutePath(const QString& path) {
    return FilePath(QDir::current().absoluteFilePath(path)).standardised();
}
