#pragma once

#include "base/file_path.h"
#include "catalogue/app_info.h"
#include "catalogue/leftover.h"
#include "places/places.h"
#include "platform/system_tools.h"
#include "removal/installer.h"
#include "removal/removal_monitor.h"
#include "removal/removal_report.h"
#include "removal/remover.h"

#include <QHash>
#include <QList>

#include <memory>

// Everything one uninstall removes, copied when it was accepted.
struct RemovalJob {
    QList<AppInfo> apps; // one, or several uninstalled together
    QList<Leftover> items;
    Remover::Mode mode = Remover::Mode::trash;
    Places places;
    SystemTools tools;
    bool isDemo = false;
    // Whether what the user may not remove is retried behind the administrator prompt.
    bool allowAdministrator = true;
    // Where the removal reports its progress and learns that it should stop; none needed.
    std::shared_ptr<RemovalMonitor> monitor;
    // How each application goes that what installed it removes, by id, as the confirmation
    // showed it; an application without one here is planned at removal time.
    QHash<QString, InstallerPlan> installerPlans;
    // Whether the user confirmed the packages the plans above would take along; one planned
    // at removal time takes none along.
    bool dependentsConfirmed = false;
    InstallerProgress installerProgress;
    // With no application: the name of the gone one whose leftovers the items are, for the
    // journal.
    QString removedAppName;
};

// Whether the application's bundle itself is among the items.
bool includesBundle(const QList<Leftover>& items, const AppInfo& app);

// Removes the applications through their installers, where they have one, then the job's items
// in one removal (launch jobs stopped first), so that one administrator prompt serves them all,
// records that removal in the journal of the job's Home folder, and forgets the privacy
// permissions of each application whose bundle was among them. When an installer did not
// remove its application, no item is touched. Blocks on the disk, child
// processes and the administrator prompt; runs off the main thread.
RemovalReport removeApp(const RemovalJob& job);

// Asks the system to forget every privacy permission granted to the application, but only
// once its bundle is really gone, never in the demo mode, and never for an application
// without a bundle identifier. The tool's failure changes nothing.
void resetPrivacyPermissions(const AppInfo& app, bool isDemo, const SystemTools& tools);
