/*
 * Answers questions about folders and items straight from the system's directory and status calls.
 * entries() reads a folder and sorts its names into directory, link or other through typeOf(); the
 * remaining functions ask about one path, and the choice of lstat or stat decides whether a final
 * link is followed.
 */
#include "base/file_system.h"

#include "platform/system_calls.h"

#include <QFile>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace FileSystem {

namespace {

// Lets unique_ptr close the handle on every way out of entries().
struct DirectoryClose {
    void operator()(DIR* directory) const { closedir(directory); }
};

// The entry's own type; file systems that do not report it in the listing are asked.
unsigned char typeOf(DIR* directory, const dirent* entry) {
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type;
    struct stat status {};
    if (fstatat(dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return DT_UNKNOWN;
    if (S_ISDIR(status.st_mode))
        return DT_DIR;
    // Everything else, sockets and devices included, is reported as a regular file; entries() only
    // tells directories and links apart.
    return S_ISLNK(status.st_mode) ? DT_LNK : DT_REG;
}

} // namespace

std::optional<QList<DirectoryEntry>> entries(const QString& folder) {
    const std::unique_ptr<DIR, DirectoryClose> directory(
        opendir(QFile::encodeName(folder).constData()));
    if (!directory)
        return std::nullopt;
    QList<DirectoryEntry> found;
    while (const dirent* entry = readdir(directory.get())) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        auto name = SystemCalls::decodedExactly(entry->d_name);
        if (!name)
            continue;
        const unsigned char type = typeOf(directory.get(), entry);
        found.append({std::move(*name), type == DT_DIR, type == DT_LNK});
    }
    return found;
}

bool itemExists(const QString& path) {
    struct stat status {};
    // False as well when the item cannot be reached, for instance behind a folder that may not be
    // searched.
    return lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool isRealDirectory(const QString& path) {
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isDirectoryFollowingLinks(const QString& path) {
    struct stat status {};
    // A dangling link makes stat fail and so counts as no directory.
    return stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace FileSystem
