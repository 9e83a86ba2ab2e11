/*
 * Provides the Workspace for running without a desktop, using nothing but standard error.
 */
#include "platform/workspace.h"

#include <cstdio>

namespace {

class ConsoleWorkspace final : public Workspace {
public:
    void playAlertSound() override {
        std::fputc('\a', stderr);
        // Sends the bell out at once, even if stderr is buffered.
        std::fflush(stderr);
    }
    bool openSettingsPage(const QUrl&) override { return false; }
};

} // namespace

std::unique_ptr<Workspace> makeConsoleWorkspace() {
    return std::make_unique<ConsoleWorkspace>();
}
