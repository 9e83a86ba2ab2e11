/*
 * Owns the model, the icon cache and the window, and ties the window's life to the event loop. The
 * members are built in the order the header declares them, because the window receives pointers to
 * the other two, and are destroyed in reverse.
 */
#include "ui/ornivex_app.h"

#include "demo/demo_presentation.h"
#include "desktop/desktop_workspace.h"
#include "desktop/icon_cache.h"
#include "desktop/immediate_exit.h"
#include "model/app_model.h"
#include "places/demo_environment.h"
#include "places/places.h"
#include "ui/main_window.h"

#include <QApplication>

OrnivexApp::OrnivexApp()
    : m_model(std::make_unique<AppModel>(Places::ofProcess(), DemoEnvironment::isDemo(),
                                         SystemTools(), nullptr, nullptr,
                                         Platform::makeDesktopWorkspace())),
      m_icons(std::make_unique<Platform::IconCache>()),
      m_window(std::make_unique<MainWindow>(m_model.get(), m_icons.get())) {
    QApplication::setApplicationName(QStringLiteral("Ornivex"));
    QApplication::setQuitOnLastWindowClosed(true);
    connectDemoSteps(*m_model);
}

// Defined here because the header only forward-declares the types the unique_ptr members must
// delete.
OrnivexApp::~OrnivexApp() = default;

void OrnivexApp::show() {
    m_window->show();
}

void OrnivexApp::run(QApplication& application) {
    // exec() returns once the last window has closed, and its result is passed on. Control does
    // not go back to main().
    Platform::exitImmediately(application.exec());
}
