/*
 * Judges whether another user could swap what a path leads to, by testing the owner and mode of
 * each place on the way. walkPath supplies the places from the root down, problemOf judges each
 * one, and the first objection ends the walk. A walk that cannot be completed also yields a
 * reason, so nullopt means that every component was examined and accepted.
 */
#include "platform/path_trust.h"

#include "platform/path_walk.h"

#include <QFile>

#include <sys/stat.h>

namespace Platform {

namespace {

std::optional<QString> problemOf(const ItemStatus& status, const QByteArray& where,
                                 const PathTrust& trust) {
    const QString place = QFile::decodeName(where);
    // Tested first because a link's own mode bits commonly read 0777 and would give a misleading
    // reason below.
    if (status.isSymbolicLink())
        return QStringLiteral("%1 is a symbolic link").arg(place);
    if (status.owner != 0 && status.owner != trust.owner)
        return QStringLiteral("%1 belongs to another user").arg(place);
    const bool writableByOthers = (status.mode & (S_IWGRP | S_IWOTH)) != 0;
    // With acceptsStickyRootFolders set, root's /tmp with mode 1777 passes; the same folder with
    // mode 0777 does not. Group write alone, as in 0775, is already refused.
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
    const PathWalkResult walked = walkPath(path, [&](const PathStep& step) {
        return problemOf(step.status, step.where, trust);
    });
    if (const QString* problem = std::get_if<QString>(&walked))
        return *problem;
    const PathWalkFailure* failure = std::get_if<PathWalkFailure>(&walked);
    if (!failure)
        return std::nullopt;
    // Names the whole path, since the place in the failure is only the folder reached before the
    // "..".
    if (failure->error == EINVAL)
        return QStringLiteral("%1 is not a plain path").arg(QFile::decodeName(path));
    if (failure->error == ENOTDIR)
        return QStringLiteral("%1 is not a folder").arg(QFile::decodeName(failure->where));
    return QStringLiteral("%1: %2").arg(QFile::decodeName(failure->where),
                                        qt_error_string(failure->error));
}

} // namespace Platform
