/*
 * Has launchctl boot an agent out of the user's graphical session.
 */
#include "platform/launch_jobs.h"

#include "platform/process_runner.h"

#include <unistd.h>

namespace Platform {

void bootOutUserAgent(const QString& plistPath, const SystemTools& tools) {
    // The domain carries the user's number, such as gui/501.
    const QString domain = QStringLiteral("gui/") + QString::number(getuid());
    run(tools.launchctl, {QStringLiteral("bootout"), domain, plistPath});
}

} // namespace Platform
