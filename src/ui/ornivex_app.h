#pragma once

#include <QObject>

class QApplication;

#include <memory>

class AppModel;
class MainWindow;

namespace Platform {
class IconCache;
}

// The program: the one model for the life of the process and the one window over it.
class OrnivexApp : public QObject {
    Q_OBJECT

public:
    OrnivexApp();
    ~OrnivexApp() override;

    AppModel* model() const { return m_model.get(); }
    MainWindow* mainWindow() const { return m_window.get(); }
    void show();
    // Runs the window until it closes, then ends the process at once: a scan or a removal
    // still running in the background is not waited for.
    [[noreturn]] static void run(QApplication& application);

private:
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<Platform::IconCache> m_icons;
    std::unique_ptr<MainWindow> m_window;
};
