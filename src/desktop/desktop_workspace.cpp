#include "desktop/desktop_workspace.h"

#include <QApplication>
#include <QDesktopServices>

namespace Platform {

namespace {

class DesktopWorkspace final : public Workspace {
public:
    void playAlertSound() override { QApplication::beep(); }
    // A desktop without a handler for the link shows nothing, which is all there is to do
    // where the permission does not exist.
    void openSettingsPage(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

} // namespace

std::unique_ptr<Workspace> makeDesktopWorkspace() {
    return std::make_unique<DesktopWorkspace>();
}

} // namespace Platform
