#include "platform/trash.h"

#include <QFile>

#include <unistd.h>

namespace Platform {

TrashOwner trashOfCurrentUser(const QString& home, bool) {
    return {QFile::encodeName(home) + "/.Trash", getuid(), getgid()};
}

// The Finder's Trash takes a path: the window between the walk that vetted the item and this
// call is the one the README describes.
std::optional<RemovalError> moveToTrash(int, const QByteArray&, const QByteArray& path,
                                        const ItemStatus&, const TrashOwner&, const QDateTime&,
                                        QByteArray* trashedAs) {
    QFile file(QFile::decodeName(path));
    if (file.moveToTrash()) {
        if (trashedAs)
            *trashedAs = QFile::encodeName(file.fileName());
        return std::nullopt;
    }
    return RemovalError{EIO, file.errorString()};
}

} // namespace Platform
