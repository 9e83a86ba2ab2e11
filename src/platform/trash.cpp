#include "platform/trash.h"

#include <QFile>

#ifdef Q_OS_MACOS
namespace Platform {

std::optional<QString> moveToTrash(const QString& path) {
    QFile file(path);
    if (file.moveToTrash())
        return std::nullopt;
    return file.errorString();
}

} // namespace Platform
#else
// GIO uses "signals" as a name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace Platform {

// GIO rather than QFile::moveToTrash: where Qt cannot set up the Trash folder it moves the
// item into "files" below the current directory and still reports success.
std::optional<QString> moveToTrash(const QString& path) {
    GFile* file = g_file_new_for_path(QFile::encodeName(path).constData());
    GError* error = nullptr;
    const bool trashed = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    if (trashed)
        return std::nullopt;
    QString reason = error ? QString::fromUtf8(error->message) : QString();
    g_clear_error(&error);
    if (reason.isEmpty())
        reason = QStringLiteral("Could not be moved to the Trash");
    return reason;
}

} // namespace Platform
#endif
