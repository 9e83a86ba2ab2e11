#pragma once

#include "base/file_path.h"
#include "places/places.h"

#include <QJsonValue>
#include <QString>
#include <QTextStream>

// What every command works with: the Home folder and root the window would use (or those
// given), the output form and the two streams.
struct CliContext {
    Places places;
    bool json = false;
    QTextStream& out;
    QTextStream& err;

    void printJson(const QJsonValue& value) const;
};

// A path given on the command line, made absolute against the current folder.
FilePath absolutePath(const QString& path);
