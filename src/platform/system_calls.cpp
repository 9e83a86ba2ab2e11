/*
 * Turns descriptor-relative system calls into values that carry either a result or the errno, and
 * builds link-free path walks on top of them. The walk starts at "/" and goes down one component
 * at a time, each step opening an entry relative to the folder before it and checking its kind on
 * the open descriptor. Opening a folder, making missing ones and finding an item's parent all
 * share that walk. Paths short enough for a single call bypass it. Failures are read from errno
 * straight after the call, before other code can overwrite it.
 */
#include "platform/system_calls.h"

#include "platform/folder_listing.h"
#include "platform/interrupted.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SystemCalls {

namespace {

// Opens the entry itself, link or not, so that its kind is read from the descriptor: asking
// the name again afterwards could meet whatever has been swapped in since. Enough to walk
// through a folder the user may search but not list.
#ifdef O_PATH
constexpr int walkFlags = O_PATH | O_NOFOLLOW;
#else
constexpr int walkFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;
#endif

// Has to wrap the call directly, since errno means something only until the next library call.
int errorOf(int result) {
    return result == 0 ? 0 : errno;
}

} // namespace

std::optional<QByteArray> encodedPath(const QString& path) {
    if (path.contains(QChar(0)))
        return std::nullopt;
    QByteArray bytes = QFile::encodeName(path);
    // Encoding replaces what it cannot express, so only a path that survives the round trip is
    // sure to name the same file.
    if (QFile::decodeName(bytes) != path)
        return std::nullopt;
    return bytes;
}

std::optional<QString> decodedExactly(QByteArrayView bytes) {
    // ASCII, nearly every name a scan lists, reads as itself and encodes back unchanged; only
    // other bytes need the strict decoder and the check that the text encodes back.
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return uchar(byte) < 0x80; }))
        return QString::fromLatin1(bytes);
    // Stateless and strict; a leading byte-order mark stays part of the text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    // The conversion to QString is what runs the decoder, so hasError can be asked only after this
    // line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || QFile::encodeName(text) != bytes)
        return std::nullopt;
    return text;
}

// One argument that cannot be decoded discards the whole list, while a command line without
// arguments gives an empty list, not nothing.
std::optional<QStringList> decodedArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        std::optional<QString> argument = decodedExactly(argv[i]);
        if (!argument)
            return std::nullopt;
        arguments.append(std::move(*argument));
    }
    return arguments;
}

// The `mode` matters only when `flags` may create a file, and the process's umask still reduces
// it.
SystemResult<FileDescriptor> openAt(int folder, const char* name, int flags, mode_t mode) {
    const int descriptor =
        retryingInterrupted([&] { return ::openat(folder, name, flags | O_CLOEXEC, mode); });
    if (descriptor < 0)
        return SystemResult<FileDescriptor>::failure(errno);
    return FileDescriptor(descriptor);
}

SystemResult<QByteArrayList> namesIn(int folder) {
    // Opening "." gives the listing a read position of its own, and makes it work from a
    // descriptor that can only be searched, provided the user may read the folder.
    SystemResult<FileDescriptor> opened = openAt(folder, ".", O_RDONLY | O_DIRECTORY);
    if (!opened)
        return SystemResult<QByteArrayList>::failure(opened.error());
    SystemResult<FolderListing> listing = FolderListing::of(std::move(*opened));
    if (!listing)
        return SystemResult<QByteArrayList>::failure(listing.error());
    QByteArrayList names;
    while (const std::optional<FolderListing::Entry> entry = listing->next())
        names.append(QByteArray(entry->name));
    // The loop ends the same way at the last name and at a read error; without this check a
    // partial list would pass for a complete one.
    if (listing->error() != 0)
        return SystemResult<QByteArrayList>::failure(listing->error());
    return names;
}

SystemResult<QByteArray> linkTarget(int folder, const char* name) {
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(folder, name, target.data(), size_t(target.size()));
    if (length < 0)
        return SystemResult<QByteArray>::failure(errno);
    // readlinkat cuts a long target silently and adds no NUL, so a completely filled buffer may be
    // a truncated one. The longest target accepted is therefore 4095 bytes.
    if (length == target.size())
        return SystemResult<QByteArray>::failure(ENAMETOOLONG);
    target.truncate(length);
    return target;
}

SystemResult<FileDescriptor> duplicate(int descriptor) {
    // Sets close-on-exec in the same step as the copy, leaving no moment in which a program
    // started by another thread could inherit it. Both descriptors share one read and write
    // position.
    const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return SystemResult<FileDescriptor>::failure(errno);
    return FileDescriptor(copy);
}

std::optional<quint64> openFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::nullopt;
    // This is the soft limit, the one the system enforces; an unlimited setting comes out as a
    // huge number, so callers must not size anything by it unchecked.
    return quint64(limit.rlim_cur);
}

SystemResult<QByteArray> readAll(int descriptor, qint64 limit) {
    return readAll(descriptor, limit, -1);
}

// With 10 bytes reported and a limit of 100, the first read asks for 11. Getting 10 ends the call
// at once; getting 11 means the file has grown, and reading goes on in chunks until a read returns
// 0. A negative `reportedBytes`, or one not below the limit, starts with a whole chunk.
SystemResult<QByteArray> readAll(int descriptor, qint64 limit, qint64 reportedBytes) {
    constexpr qsizetype chunk = 65536;
    QByteArray bytes;
    // Asking for one byte more than the status reported tells the end without a further read
    // that finds nothing; a file that changed meanwhile is read on to its end.
    qsizetype asked = reportedBytes >= 0 && reportedBytes < limit ? reportedBytes + 1 : chunk;
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + asked);
        const ssize_t count = retryingInterrupted(
            [&] { return ::read(descriptor, bytes.data() + at, size_t(asked)); });
        if (count < 0)
            return SystemResult<QByteArray>::failure(errno);
        // A read may return less than was asked for, so the unfilled tail is cut off before the
        // size is compared with the limit. Exactly `limit` bytes still succeed.
        bytes.resize(at + count);
        if (bytes.size() > limit)
            return SystemResult<QByteArray>::failure(EFBIG);
        if (count == 0 || (at == 0 && count == reportedBytes))
            return bytes;
        asked = chunk;
    }
}

// Continues after a partial write from the first byte not yet taken. On an error the bytes written
// so far stay in the file, and empty input makes no call.
int writeAll(int descriptor, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = retryingInterrupted([&] {
            return ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        });
        if (count < 0)
            return errno;
        written += count;
    }
    return 0;
}

int unlinkAt(int folder, const char* name, int flags) {
    return errorOf(retryingInterrupted([&] { return ::unlinkat(folder, name, flags); }));
}

int makeFolderAt(int folder, const char* name, mode_t mode) {
    return errorOf(retryingInterrupted([&] { return ::mkdirat(folder, name, mode); }));
}

int renameReplacing(int fromFolder, const char* from, int toFolder, const char* to) {
    return errorOf(::renameat(fromFolder, from, toFolder, to));
}

int synchronise(int descriptor) {
    return errorOf(retryingInterrupted([&] { return ::fsync(descriptor); }));
}

int accessAt(int folder, const char* name, int mode) {
    // AT_EACCESS checks the effective ids; without it the real ids would decide, which differ in a
    // process running with changed rights.
    return errorOf(::faccessat(folder, name, mode, AT_EACCESS | AT_SYMLINK_NOFOLLOW));
}

int changeOwner(int descriptor, uid_t owner, gid_t group) {
    return errorOf(retryingInterrupted([&] { return ::fchown(descriptor, owner, group); }));
}

namespace {

// One step of the walk: the folder `name` in `folder` itself, never a link to one.
SystemResult<FileDescriptor> stepInto(int folder, const char* name) {
    SystemResult<FileDescriptor> next = openAt(folder, name, walkFlags);
    const SystemResult<ItemStatus> status =
        next ? statusOf(next->get()) : SystemResult<ItemStatus>::failure(next.error());
    if (!status)
        return SystemResult<FileDescriptor>::failure(status.error());
    // With O_PATH, O_NOFOLLOW opens a link instead of refusing it, so the refusal has to happen
    // here, before the descriptor can serve as the next folder.
    if (status->isSymbolicLink())
        return SystemResult<FileDescriptor>::failure(ELOOP);
    if (!status->isDirectory())
        return SystemResult<FileDescriptor>::failure(ENOTDIR);
    return next;
}

// From "/" through every component of `path`; those past the first `existing` components
// are made with `mode` when missing, when `mode` is given.
SystemResult<FileDescriptor> walk(const QByteArray& path, qsizetype existing,
                                  std::optional<mode_t> mode) {
    if (!path.startsWith('/'))
        return SystemResult<FileDescriptor>::failure(EINVAL);
    SystemResult<FileDescriptor> folder = openAt(AT_FDCWD, "/", walkFlags);
    qsizetype depth = 0;
    for (const QByteArray& component : path.split('/')) {
        // Empty parts come from the leading slash and from doubled ones. If "/" could not be
        // opened, every part is skipped and the final return hands on that error.
        if (!folder || component.isEmpty() || component == ".")
            continue;
        // Refused rather than resolved, so the walk can only go down and `depth` stays true to the
        // position in the path.
        if (component == "..")
            return SystemResult<FileDescriptor>::failure(EINVAL);
        SystemResult<FileDescriptor> next = stepInto(folder->get(), component.constData());
        // For /a/b/c with base /a/b, `existing` is 2: a missing c, at depth 2, is made, while a
        // missing b, at depth 1, fails with ENOENT.
        if (!next && next.error() == ENOENT && mode && depth >= existing) {
            const int made = makeFolderAt(folder->get(), component.constData(), *mode);
            // EEXIST means another process made the entry in between. Either way it is opened
            // through stepInto, so a link or a file put there is still refused.
            next = made == 0 || made == EEXIST ? stepInto(folder->get(), component.constData())
                                               : SystemResult<FileDescriptor>::failure(made);
        }
        if (!next)
            return next;
        folder = std::move(next);
        ++depth;
    }
    return folder;
}

// Has to skip the same parts as walk, whose `depth` is compared with this count: "/a//b/./" counts
// 2.
qsizetype componentCount(const QByteArray& path) {
    qsizetype count = 0;
    for (const QByteArray& component : path.split('/'))
        count += !component.isEmpty() && component != ".";
    return count;
}

} // namespace

SystemResult<FileDescriptor> openFolderNoFollow(const QByteArray& path) {
    return walk(path, 0, std::nullopt);
}

SystemResult<FileDescriptor> openOrMakeFolderNoFollow(const QByteArray& path,
                                                      const QByteArray& base, mode_t mode) {
    // The closing slash keeps the comparison to whole components: base "/data" accepts "/data/x"
    // but not "/database".
    const QByteArray prefix = base.endsWith('/') ? base : base + '/';
    if (path != base && !path.startsWith(prefix))
        return SystemResult<FileDescriptor>::failure(EINVAL);
    // When `path` equals `base`, no component lies past the existing ones, so nothing is made.
    return walk(path, componentCount(base), mode);
}

SystemResult<FileDescriptor> openPath(const QByteArray& path, int flags) {
    // PATH_MAX includes the ending NUL, hence "less than". In this branch the system resolves
    // links along the way, and `flags` decide about the last component.
    if (path.size() < PATH_MAX)
        return openAt(AT_FDCWD, path.constData(), flags);
    const SystemResult<ItemInFolder> place = openParentNoFollow(path);
    if (!place)
        return SystemResult<FileDescriptor>::failure(place.error());
    return openAt(place->folder.get(), place->name.constData(), flags);
}

SystemResult<ItemStatus> statusAtPath(const QByteArray& path) {
    if (path.size() < PATH_MAX)
        return statusAt(AT_FDCWD, path.constData());
    const SystemResult<ItemInFolder> place = openParentNoFollow(path);
    if (!place)
        return SystemResult<ItemStatus>::failure(place.error());
    return statusAt(place->folder.get(), place->name.constData());
}

// "/a/b//" gives the folder "/a" and the name "b"; "/b" gives "/" and "b". The item itself is not
// looked up, so success does not mean that it exists. A relative path fails with EINVAL, here or
// in the walk.
SystemResult<ItemInFolder> openParentNoFollow(const QByteArray& path) {
    QByteArray trimmed = path;
    // Keeps a lone "/", which then leaves an empty name and is refused below.
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf('/');
    const QByteArray name = trimmed.mid(slash + 1);
    if (slash < 0 || name.isEmpty() || name == "." || name == "..")
        return SystemResult<ItemInFolder>::failure(EINVAL);
    SystemResult<FileDescriptor> folder =
        openFolderNoFollow(slash == 0 ? QByteArray("/") : trimmed.left(slash));
    if (!folder)
        return SystemResult<ItemInFolder>::failure(folder.error());
    return ItemInFolder{std::move(folder.value()), name};
}

} // namespace SystemCalls
