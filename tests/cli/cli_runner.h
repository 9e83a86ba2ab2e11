#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct CliRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs ornivex-cli to its end with standard input from a pipe (so, not a terminal) that
// holds `input`; a `descriptorLimit` above 0 caps the descriptors it may open.
CliRun runCli(const QStringList& arguments,
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
              const QString& workingFolder = {}, const QByteArray& input = {},
              int descriptorLimit = 0);

// Runs ornivex-cli on a terminal of its own that receives `typed`, as a person would answer.
CliRun runCliOnTerminal(const QStringList& arguments, const QProcessEnvironment& environment,
                        const QByteArray& typed);
