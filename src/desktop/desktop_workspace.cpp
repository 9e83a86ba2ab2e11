/*
 * Implements Workspace with Qt's desktop services; the class stays private to this unit, and
 * callers receive it only through the factory, as an owned Workspace.
 */
#include "desktop/desktop_workspace.h"

#include <QApplication>
#include <QDesktopServices>

namespace Platform {

namespace {

class DesktopWorkspace final : public Workspace {
public:
    void playAlertSound() override { QApplication::beep(); }
    bool openSettingsPage(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

std::unique_ptr<Workspace> makeDesktopWorkspace() {
    return std::make_unique<DesktopWorkspace>();
}

} // namespace Platform
