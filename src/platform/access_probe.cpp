#include "platform/access_probe.h"

#include "platform/system_calls.h"

#include <fcntl.h>

namespace Platform {

bool canOpenForReading(const QString& path) {
    const std::optional<QByteArray> encoded = SystemCalls::encodedPath(path);
    if (!encoded || encoded->isEmpty())
        return false;
    // Non-blocking, so that a FIFO in the probe's place cannot hang the main thread.
    return SystemCalls::openAt(AT_FDCWD, encoded->constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY)
        .isOk();
}

bool guardsPrivateFolders() {
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

} // namespace Platform
