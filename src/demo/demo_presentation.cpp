/*
 * Prepares a demo session for its picture: after the first load it sets the appearance, arranges
 * the main window and selects the application named in the settings, if listed. The model's
 * signals reach one shared DemoPresentation through the free functions below. The snapshot is
 * scheduled straight after that load when nothing gets selected, and otherwise when a scan
 * finishes.
 */
#include "demo/demo_presentation.h"

#include "demo/demo_appearance.h"
#include "demo/window_snapshot.h"
#include "desktop/window_placement.h"
#include "model/app_model.h"
#include "places/demo_environment.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

DemoPresentation::DemoPresentation(bool isDemo, DemoSettings settings)
    : m_isDemo(isDemo), m_settings(std::move(settings)) {}

DemoPresentation& DemoPresentation::instance() {
    static DemoPresentation presentation(DemoEnvironment::isDemo(),
                                         DemoSettings::fromEnvironment());
    return presentation;
}

void DemoPresentation::afterLoad(const QList<AppInfo>& apps, const Select& select) {
    if (!m_isDemo || m_hasArranged)
        return;
    // Set before select is called, since afterScan schedules nothing until it is true, even if the
    // scan were to finish within that call. Later loads then leave the window and selection alone.
    m_hasArranged = true;
    applyAppearance(m_settings.appearance);
    arrangeMainWindow();
    if (m_settings.selectName) {
        const auto app = std::find_if(apps.cbegin(), apps.cend(), [this](const AppInfo& app) {
            return app.name == *m_settings.selectName;
        });
        if (app != apps.cend()) {
            // The capture follows the scan this selection starts.
            select(app->id());
            return;
        }
    }
    // Reached when no name is set or no application has exactly that name: no selection starts a
    // scan, so waiting for afterScan could mean no picture.
    WindowSnapshot::scheduleSnapshot(m_settings.snapshotPath);
}

void DemoPresentation::afterScan() {
    if (m_isDemo && m_hasArranged)
        WindowSnapshot::scheduleSnapshot(m_settings.snapshotPath);
}

void DemoPresentation::arrangeMainWindow() const {
    QWidget* window = WindowSnapshot::mainWindow(false);
    if (!window)
        return;
    // Restored first: a maximised or minimised window would not take the size.
    window->showNormal();
    WindowPlacement::fitOnScreen(window, QSize(qRound(m_settings.windowSize.width()),
                                               qRound(m_settings.windowSize.height())));
    // The offscreen platform has no stacking order and says so on standard error.
    if (QGuiApplication::platformName() != u"offscreen")
        window->raise();
    window->activateWindow();
}

void demoAfterLoad(AppModel& model) {
    DemoPresentation::instance().afterLoad(
        model.apps(), [&model](const QString& appID) { model.setSelectedAppID(appID); });
}

void demoAfterScan() {
    DemoPresentation::instance().afterScan();
}

// The model is also the context object, so both connections end with it and the captured reference
// is not used afterwards.
void connectDemoSteps(AppModel& model) {
    QObject::connect(&model, &AppModel::appsLoaded, &model, [&model] { demoAfterLoad(model); });
    QObject::connect(&model, &AppModel::scanFinished, &model, &demoAfterScan);
}

QSizeF demoWindowSize() {
    return DemoPresentation::instance().settings().windowSize;
}

void scheduleSnapshot() {
    WindowSnapshot::scheduleSnapshot(DemoPresentation::instance().settings().snapshotPath);
}
