#pragma once

#include "removal/removal_report.h"

#include <QString>
#include <QTextStream>

#include <optional>

// Plain: one line per removed item, one per failure with its reason, then the count and the
// freed size. JSON: {"removed": [paths], "failed": [{"path", "reason"}], "freedBytes"}, with
// "app" first when appName is given.
void printRemovalReport(QTextStream& out, const RemovalReport& report, bool json,
                        const std::optional<QString>& appName = std::nullopt);
// A removal that the journal could not record cannot be put back: say so on `err`.
void warnIfUnrecorded(QTextStream& err, const RemovalReport& report);
// Asks on the terminal; false when standard input is not a terminal or the answer is not yes.
bool confirmOnTerminal(const QString& question);
