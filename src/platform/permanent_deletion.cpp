#include "platform/permanent_deletion.h"

#include <QByteArrayList>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

int removeEntry(int parentFd, const char* name);

// Reads the names first, so that the listing is closed before the recursion opens more.
int listEntries(int directoryFd, QByteArrayList& names) {
    const int listingFd = fcntl(directoryFd, F_DUPFD_CLOEXEC, 0);
    if (listingFd < 0)
        return errno;
    DIR* listing = fdopendir(listingFd);
    if (!listing) {
        const int error = errno;
        close(listingFd);
        return error;
    }
    errno = 0;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
        errno = 0;
    }
    const int error = errno;
    closedir(listing);
    return error;
}

int removeFolder(int parentFd, const char* name) {
    // O_NOFOLLOW: should the folder have been swapped for a link since it was examined,
    // the link is not entered.
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    QByteArrayList names;
    int error = listEntries(fd, names);
    for (const QByteArray& child : names) {
        if (error != 0)
            break;
        error = removeEntry(fd, child.constData());
    }
    close(fd);
    if (error != 0)
        return error;
    return unlinkat(parentFd, name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

int removeEntry(int parentFd, const char* name) {
    struct stat status {};
    if (fstatat(parentFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (S_ISDIR(status.st_mode))
        return removeFolder(parentFd, name);
    return unlinkat(parentFd, name, 0) == 0 ? 0 : errno;
}

} // namespace

std::optional<QString> deletePermanently(const QString& path) {
    QByteArray encoded = QFile::encodeName(path);
    while (encoded.size() > 1 && encoded.endsWith('/'))
        encoded.chop(1);
    const qsizetype slash = encoded.lastIndexOf('/');
    const QByteArray name = slash < 0 ? QByteArray() : encoded.mid(slash + 1);
    // ".." would name the folder above, and everything in it.
    if (name.isEmpty() || name == "." || name == "..")
        return qt_error_string(EINVAL);
    const QByteArray parent = slash == 0 ? QByteArray("/") : encoded.left(slash);
    const int parentFd = open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return qt_error_string(errno);
    const int error = removeEntry(parentFd, name.constData());
    close(parentFd);
    if (error != 0)
        return qt_error_string(error);
    return std::nullopt;
}

} // namespace Platform
