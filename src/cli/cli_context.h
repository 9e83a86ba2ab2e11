#pragma once

#include "base/file_path.h"
#include "places/places.h"

#include <QJsonValue>
#include <QString>
#include <QTextStream>

// What every command works with: the Home folder and root the window would use (or those
// given), the output form and the two streams.
struct CliContext {
    // The exit status of a usage error and of a failure.
    static constexpr int errorStatus = 2;

    Places places;
    bool json = false;
    QTextStream& out;
    QTextStream& err;

    // Print one line on standard error and give the exit status for it: a usage error
    // points to --help, a failure (an argument that names nothing) does not.
    int usageError(const QString& message) const;
    int failure(const QString& message) const;
    void printJson(const QJsonValue& value) const;
};

// A path given on the command line, made absolute against the current folder.
FilePath absoluteUrl(const QString& path);
