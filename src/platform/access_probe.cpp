#include "platform/access_probe.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {

bool canOpenForReading(const QString& path) {
    // Non-blocking, so that a FIFO in the probe's place cannot hang the main thread.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

bool guardsPrivateFolders() {
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

} // namespace Platform
