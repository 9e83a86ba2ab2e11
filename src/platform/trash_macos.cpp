#include "platform/trash.h"

#include <QFile>

#include <unistd.h>

namespace Platform {

TrashOwner trashOfCurrentUser(const QString& home) {
    return {QFile::encodeName(home) + "/.Trash", getuid(), getgid()};
}

// The Finder's Trash takes a path: the window between the walk that vetted the item and this
// call is the one the README describes.
std::variant<TrashedItem, RemovalError> moveToTrash(int, const QByteArray&, const QByteArray& path,
                                                    const ItemStatus&, const TrashOwner&,
                                                    const QDateTime&) {
    QFile file(QFile::decodeName(path));
    if (file.moveToTrash())
        return TrashedItem{QFile::encodeName(file.fileName())};
    return RemovalError{EIO, file.errorString()};
}

} // namespace Platform
