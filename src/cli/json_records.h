#pragma once

#include "catalogue/app_identity.h"
#include "catalogue/app_info.h"
#include "catalogue/leftover.h"
#include "removal/installer.h"
#include "removal/installer_step.h"
#include "removal/removal_preview.h"
#include "removal/removal_report.h"

#include <QJsonObject>

// The JSON forms of the records; absent strings are null.
QJsonObject toJson(const AppInfo& app);
QJsonObject toJson(const AppIdentity& identity);
// Raw category and match values, the full path, and what the views derive from the item.
// Its size is null when it was not measured; the explanation is in the layout's words.
QJsonObject toJson(const Leftover& leftover, Layout layout, bool hasSize = true);
// The scan's fields of the item, with what a removal would do with it: "verdict" and
// "reason" (null when it would go).
QJsonObject toJson(const Leftover& leftover, Layout layout, const RemovalPreview& preview);
// {kind, name, outcome, reason}: how the application itself was removed.
QJsonObject toJson(const InstallerStep& step);
// {kind, name, dependents, problem, skipped}: what removing it would do.
QJsonObject installerPlanJson(const InstallerPlan& plan);
// What became of one item: path, size, category, outcome, reason, trashPath.
QJsonObject toJson(const RemovalReport::Item& item);
