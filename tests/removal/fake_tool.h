#pragma once

#include <QString>
#include <QStringList>

// A stand-in for a system tool: an executable shell script at `path` running `body`. Fake
// tools record what they were given into a log file that the test then reads.
QString writeFakeTool(const QString& path, const QString& body);

// The lines of a log a fake tool wrote; empty when the tool never ran.
QStringList logLines(const QString& path);
