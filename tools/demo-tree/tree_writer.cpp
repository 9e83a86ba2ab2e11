/*
 * Creates folders, files and symbolic links with direct POSIX calls. The public calls do nothing
 * once m_error is set, and otherwise make any missing parent folders before the item itself.
 * plist() and randomFile() only prepare bytes and pass them to file(), the one place that updates
 * the counts.
 */
#include "tree_writer.h"

#include "seeded_random.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TreeWriter::TreeWriter(QString root) : m_root(std::move(root)) {}

// Keeps the first error only, since that is the one that stopped the writing.
void TreeWriter::fail(const QString& relative, int error) {
    if (m_error.isEmpty())
        m_error = QStringLiteral("cannot write %1: %2")
                      .arg(absolute(relative), QString::fromLocal8Bit(std::strerror(error)));
}

// Works up the path by recursion with makeParent: "a/b/c" first asks for "a/b", that for "a",
// which has no slash and ends the climb. The empty path is the root, which is not created here.
// m_folders saves a mkdir for paths already made, and EEXIST accepts what was on disk before.
bool TreeWriter::makeFolder(const QString& relative) {
    if (relative.isEmpty() || m_folders.contains(relative))
        return true;
    if (!makeParent(relative))
        return false;
    if (::mkdir(QFile::encodeName(absolute(relative)).constData(), 0755) != 0 && errno != EEXIST) {
        fail(relative, errno);
        return false;
    }
    m_folders.insert(relative);
    return true;
}

bool TreeWriter::makeParent(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(u'/');
    return slash < 0 || makeFolder(relative.left(slash));
}

void TreeWriter::folder(const QString& relative) {
    if (m_error.isEmpty())
        makeFolder(relative);
}

void TreeWriter::file(const QString& relative, const QByteArray& contents, bool executable) {
    if (!m_error.isEmpty() || !makeParent(relative))
        return;
    // O_EXCL makes an existing file an error instead of overwriting it.
    const int fd =
        ::open(QFile::encodeName(absolute(relative)).constData(),
               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, executable ? 0755 : 0644);
    if (fd < 0)
        return fail(relative, errno);
    int problem = 0;
    // write() may take only part of the data, so the loop goes on from `written`. EINTR is
    // retried; a return of 0 becomes EIO, or the loop would never end. Empty contents skip the
    // loop and leave an empty file.
    for (qsizetype written = 0; written < contents.size() && problem == 0;) {
        const ssize_t got =
            ::write(fd, contents.constData() + written, size_t(contents.size() - written));
        if (got > 0)
            written += got;
        else if (got == 0 || errno != EINTR)
            problem = got == 0 ? EIO : errno;
    }
    // close() can report a write error late; an earlier problem takes precedence.
    if (::close(fd) != 0 && problem == 0)
        problem = errno;
    if (problem != 0)
        return fail(relative, problem);
    // Reached only on success, so a partly written file is not counted.
    ++m_files;
    m_bytes += contents.size();
}

void TreeWriter::randomFile(const QString& relative, qint64 size, bool executable) {
    file(relative, SeededRandom(relative).bytes(size), executable);
}

void TreeWriter::plist(const QString& relative, const QVariantMap& dictionary,
                       PropertyList::Format format) {
    file(relative, PropertyList::bytesFromDictionary(dictionary, format));
}

void TreeWriter::link(const QString& relative, const QString& target) {
    if (!m_error.isEmpty() || !makeParent(relative))
        return;
    // The target is stored as given, without the root put in front.
    if (::symlink(QFile::encodeName(target).constData(),
                  QFile::encodeName(absolute(relative)).constData()) != 0)
        fail(relative, errno);
}
