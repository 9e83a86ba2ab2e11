#include "platform/path_trust.h"

#include "platform/system_calls.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace Platform {

namespace {

#ifdef O_PATH
constexpr int walkFlags = O_PATH | O_NOFOLLOW;
#else
constexpr int walkFlags = O_RDONLY | O_NOFOLLOW;
#endif

std::optional<QString> problemOf(const ItemStatus& status, const QByteArray& where,
                                 const PathTrust& trust) {
    const QString place = QFile::decodeName(where);
    if (status.isSymbolicLink())
        return QStringLiteral("%1 is a symbolic link").arg(place);
    if (status.owner != 0 && status.owner != trust.owner)
        return QStringLiteral("%1 belongs to another user").arg(place);
    const bool writableByOthers = (status.mode & (S_IWGRP | S_IWOTH)) != 0;
    const bool isStickyRootFolder =
        status.isDirectory() && (status.mode & S_ISVTX) && status.owner == 0;
    if (writableByOthers && !(trust.acceptsStickyRootFolders && isStickyRootFolder))
        return QStringLiteral("%1 is writable by other users").arg(place);
    return std::nullopt;
}

} // namespace

std::optional<QString> replaceableByOthers(const QByteArray& path, const PathTrust& trust) {
    if (!path.startsWith('/'))
        return QStringLiteral("%1 is not an absolute path").arg(QFile::decodeName(path));
    SystemResult<FileDescriptor> folder = SystemCalls::openAt(AT_FDCWD, "/", walkFlags);
    QByteArray where = "/";
    for (const QByteArray& component : path.split('/')) {
        if (!folder)
            break;
        const SystemResult<ItemStatus> status = SystemCalls::statusOf(folder->get());
        if (!status)
            return qt_error_string(status.error());
        if (std::optional<QString> problem = problemOf(*status, where, trust))
            return problem;
        if (component.isEmpty() || component == ".")
            continue;
        if (component == "..")
            return QStringLiteral("%1 is not a plain path").arg(QFile::decodeName(path));
        if (!status->isDirectory())
            return QStringLiteral("%1 is not a folder").arg(QFile::decodeName(where));
        folder = SystemCalls::openAt(folder->get(), component.constData(), walkFlags);
        where = where.endsWith('/') ? where + component : where + '/' + component;
    }
    if (!folder)
        return QStringLiteral("%1: %2").arg(QFile::decodeName(where),
                                            qt_error_string(folder.error()));
    const SystemResult<ItemStatus> last = SystemCalls::statusOf(folder->get());
    if (!last)
        return qt_error_string(last.error());
    return problemOf(*last, where, trust);
}

} // namespace Platform
