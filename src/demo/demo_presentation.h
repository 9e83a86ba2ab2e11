#pragma once

#include "catalogue/app_info.h"
#include "demo/demo_settings.h"
#include "scan/orphan_groups.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

class AppModel;

// Brings the window into the state the demo variables ask for once the first application list
// has loaded, and has it captured once it shows what was asked for.
class DemoPresentation {
public:
    using Select = std::function<void(const QString& appID)>;

    DemoPresentation(bool isDemo, DemoSettings settings);
    // The process's one presentation, from the demo environment.
    static DemoPresentation& instance();

    // After every applied load of the application list; only the first one in demo mode
    // arranges the window, so a reload after an uninstall leaves the user's window alone.
    void afterLoad(const QList<AppInfo>& apps, const Select& select);
    // After every pass over the catalogue; when the name to select was no listed application's,
    // the first one selects the group of a gone application of that name, or captures the
    // window as it is when there is none.
    void afterRemovedApps(const QList<OrphanGroup>& groups, const Select& select);
    // After every applied scan result; schedules the capture once the window was arranged.
    void afterScan();

    const DemoSettings& settings() const { return m_settings; }

private:
    void arrangeMainWindow() const;

    bool m_isDemo;
    DemoSettings m_settings;
    bool m_hasArranged = false;
    bool m_awaitsRemovedApp = false;
};

// The process's presentation at the two moments the model announces.
void demoAfterLoad(AppModel& model);
void demoAfterScan();
// Leads the model's appsLoaded and scanFinished to the two steps for the life of the model.
void connectDemoSteps(AppModel& model);

// The size the process's demo variables give the window, and a capture into their snapshot
// path 1.5 s from now (nothing without one).
QSizeF demoWindowSize();
void scheduleSnapshot();
