#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

struct ProcessResult {
    int status = 0;
    // Standard output and standard error together, as they were written; why the tool did
    // not start when it did not.
    QString output;
    bool started = true;

    friend bool operator==(const ProcessResult&, const ProcessResult&) = default;
};

// Runs the executable at the absolute path `tool` directly (no shell, no search path) and
// waits for it. A tool that cannot be started yields status -1, `started` false and the
// reason as output ("pkexec is not installed" for a tool that is not there); output that is
// not valid UTF-8 comes back empty. `environment` holds NAME=value entries set for the tool
// on top of Ornivex's own environment.
ProcessResult run(const QString& tool, const QStringList& arguments,
                  const QStringList& environment = {});

} // namespace Platform
