#pragma once

#include "catalogue/app_info.h"
#include "catalogue/leftover.h"
#include "removal/removal_monitor.h"
#include "removal/removal_report.h"

#include <QList>
#include <QString>

// The texts that the window assembles from the model's values. They are plain functions so
// that the window and the command line word the same facts the same way.
namespace ViewTexts {

// "3 of 12 items selected · 4.2 MB": "items" for every count, 1 included.
QString selectionSummary(qsizetype selectedCount, qsizetype itemCount, qint64 selectedSize);

// The sidebar's second line: for a bundle its identifier (or that it has none), for a
// desktop's application what installed it ("Package gnumeric", "Flatpak, user
// installation", "Snap", "AppImage", "Desktop entry").
QString installedBy(const AppInfo& app);

// The window's hint while nothing is selected: what may be dropped on it and what it finds,
// in the layout's words.
QString emptyStateHint(Layout layout);

// The bundle identifier and "version X" that are present, joined with a middle dot.
QString identityLine(const AppInfo& app);

QString confirmationTitle(const QString& appName);
// Of the leftovers of an application that is no longer installed.
QString removedAppConfirmationTitle(const QString& appName);
QString confirmationButton(bool deletePermanently);
// What an uninstall of `selectedItems` will do, read each time it is asked for, since the
// running state and the removal mode may have changed since the last time.
QString confirmationMessage(const QList<Leftover>& selectedItems, bool deletePermanently,
                            const QString& appName, bool isRunning);

bool isClean(const RemovalReport& report);
// One application's line in the report of several: "12 items removed", then ", 2 could not
// be removed" when some stayed.
QString appReportLine(qsizetype removed, qsizetype failed);
// Says "uninstalled" only when the application itself went: a report of some of its items
// names what it removed.
// `appName` names `appCount` applications uninstalled together.
QString reportHeading(const QString& appName, const RemovalReport& report, bool removedApp,
                      qsizetype appCount = 1);
// "14 items removed · 212.4 MB".
QString reportSummary(const RemovalReport& report);
// Said of an application that did not quit when asked and was ended by force.
QString forcedToQuit(const QString& appName);

// "Uninstalling Notes: 3 of 12 items · 120 MB of 820 MB", or the step the removal waits in.
QString removalProgressLine(const QString& appName, const RemovalProgress& progress,
                            bool isStopping);

} // namespace ViewTexts
