#pragma once

#include "cli/cli_context.h"
#include "model/report_by_app.h"
#include "removal/removal_report.h"

#include <QJsonObject>
#include <QString>
#include <QTextStream>

#include <optional>

// Plain: "Forced NAME to quit" for each application that had to be, then one line per removed item
// (with its place in the Trash when it went there), one per failure with its reason, then the count
// and the freed size. JSON:
// {"items": [{"path", "size", "category", "outcome", "reason", "trashPath"}], "removed":
// [paths], "failed": [{"path", "reason"}], "freedBytes", "forcedToQuit": [names], "journalID"},
// with "app" first when appName is given; `extra` adds what the command knows beyond the report.
// With several applications in `byApp`, the plain lines go under an "app\tNAME" line per
// application, and JSON adds "apps": [{"app", "installer", "items": [...]}] in their order.
void printRemovalReport(QTextStream& out, const RemovalReport& report, bool json,
                        const std::optional<QString>& appName = std::nullopt,
                        const QJsonObject& extra = {}, const QList<AppReport>& byApp = {});
// Once the report is printed, waits for the journal's entry to reach the disk; a removal that
// the journal could not record cannot be put back, and the user is told so.
void settleJournal(const CliContext& context, const RemovalReport& report);
