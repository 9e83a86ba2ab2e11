/*
 * Writes executable shell scripts that take the place of system tools and reads back, line by
 * line, the logs they leave.
 */
#include "fake_tool.h"

#include <QFile>

QString writeFakeTool(const QString& path, const QString& body) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write("#!/bin/sh\n" + body.toUtf8() + '\n') < 0)
        qFatal("cannot write the fake tool %s", qPrintable(path));
    // Closing flushes the script to disk, and Linux refuses to execute a file that is still open
    // for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return path;
}

QStringList logLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
