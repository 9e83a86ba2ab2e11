#pragma once

#include "catalogue/app_info.h"
#include "removal/installer_step.h"
#include "removal/removal_report.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// One application's share of a removal that took several: what its installer did and what
// became of the items listed under it.
struct AppReport {
    AppInfo app;
    std::optional<InstallerStep> installer;
    QList<RemovalReport::Item> items; // in the report's order

    qsizetype removedCount() const;
    QList<RemovalReport::Failure> failed() const;
};

// The report split by application, in the applications' order, each item under the
// application `ownerOf` (item id -> application id) lists it under; an item it does not name
// goes under the first, which is all of them when there is one application.
QList<AppReport> reportByApplication(const QList<AppInfo>& apps, const RemovalReport& report,
                                     const QHash<QString, QString>& ownerOf);
