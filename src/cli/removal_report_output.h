#pragma once

#include "removal/removal_report.h"

#include <QString>
#include <QTextStream>

#include <optional>

// The report of a removal: one line per removed item and per failure with its reason, then
// the count and the freed size; or one JSON object. Paths are printed as the disk has them.
void printRemovalReport(QTextStream& out, const RemovalReport& report, bool json,
                        const std::optional<QString>& appName = std::nullopt);

// Asks `question` on the terminal; true only for an answer of "yes". False without asking
// when standard input is not a terminal, since no one could have answered.
bool confirmOnTerminal(const QString& question);
