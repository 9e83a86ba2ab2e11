#pragma once

#include <QUrl>

#include <memory>

// What the model asks of the desktop: the alert sound of a refused drop and the settings page
// of a missing permission. The window supplies a desktop implementation; the model links no
// widget code.
class Workspace {
public:
    virtual ~Workspace() = default;
    virtual void playAlertSound() = 0;
    // False when nothing could be asked to show the page.
    virtual bool openSettingsPage(const QUrl& url) = 0;
};

// Without a desktop: the alert rings the terminal bell, and no settings page is opened, as a
// Linux build has no permission page to show.
std::unique_ptr<Workspace> makeConsoleWorkspace();
