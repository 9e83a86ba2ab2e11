#pragma once

#include "platform/file_descriptor.h"
#include "platform/item_status.h"
#include "platform/system_result.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

// The one way Ornivex reaches the file system: descriptor-relative calls that never follow
// a symbolic link unless they say so, retried when a signal interrupts them, with errors
// returned as values. Names are the raw bytes the system uses.
namespace SystemCalls {

// The bytes that name `path` to the system, or nothing for text that names no file exactly:
// a NUL would end the path early, and a lone surrogate has no encoding of its own.
std::optional<QByteArray> encodedPath(const QString& path);
// The text of a name or argument the system hands over, or nothing when it is not UTF-8 that
// converts back to exactly these bytes: a lossy decoding could name another file.
std::optional<QString> decodedExactly(QByteArrayView bytes);
// The program's arguments after its name, each decoded exactly; nothing when any is not.
std::optional<QStringList> decodedArguments(int argc, char** argv);

// openat with O_CLOEXEC added; `folder` may be AT_FDCWD.
SystemResult<FileDescriptor> openAt(int folder, const char* name, int flags, mode_t mode = 0);
// The item `name` in `folder` itself, never what a link points to.
SystemResult<ItemStatus> statusAt(int folder, const char* name);
SystemResult<ItemStatus> statusOf(int descriptor);
// The space `name` in `folder` itself takes, with the least the system can be asked for: a
// walk over many files reads it once per file.
SystemResult<AllocatedSpace> allocationAt(int folder, const char* name);
// What `name` in `folder` leads to, following symbolic links all the way.
SystemResult<ItemStatus> statusFollowingLinks(int folder, const char* name);
// The text a symbolic link holds, as bytes.
SystemResult<QByteArray> linkTarget(int folder, const char* name);
// Where the open file is now, as the system names it; fails for a file that has been deleted
// or lies outside this process's view of the file system.
SystemResult<QByteArray> pathOfDescriptor(int descriptor);
// A second descriptor for the same open file, closed on exec.
SystemResult<FileDescriptor> duplicate(int descriptor);
// How many descriptors the process may have open; nothing when the system does not say.
std::optional<quint64> openFileLimit();
// The names in the open folder, without "." and "..", in the order the system lists them.
SystemResult<QByteArrayList> namesIn(int folder);
// At most `limit` bytes from the current position; more than that fails with EFBIG.
SystemResult<QByteArray> readAll(int descriptor, qint64 limit);
// The same for a regular file whose status reported `reportedBytes`: when a read of one byte
// more gives exactly those, the file is read in that one call.
SystemResult<QByteArray> readAll(int descriptor, qint64 limit, qint64 reportedBytes);
// Each returns 0 or the errno.
int unlinkAt(int folder, const char* name, int flags);
int makeFolderAt(int folder, const char* name, mode_t mode);
// Never replaces what is already at the destination (EEXIST instead).
int renameWithoutReplacing(int fromFolder, const char* from, int toFolder, const char* to);
// Replaces what is at the destination, atomically.
int renameReplacing(int fromFolder, const char* from, int toFolder, const char* to);
int changeOwner(int descriptor, uid_t owner, gid_t group);
// Whether the effective user may `mode` (W_OK, X_OK, ...) the entry `name` in `folder`,
// never through a final link: 0 or the errno.
int accessAt(int folder, const char* name, int mode);
int writeAll(int descriptor, const QByteArray& bytes);
// Waits until the file's data has reached the disk.
int synchronise(int descriptor);

// The user and group whose rights the system checks for file operations and gives to what
// they create. Linux keeps them per thread, apart from the effective ids.
struct FileSystemIdentity {
    uid_t user = 0;
    gid_t group = 0;
};
// Switches the calling thread's file-system identity and returns the previous one.
FileSystemIdentity switchFileSystemIdentity(const FileSystemIdentity& identity);

// Opens the folder at the absolute `path` one component at a time from "/", never following
// a link: a link anywhere on the way fails with ELOOP, a component that is not a folder
// with ENOTDIR, a missing one with ENOENT. The descriptor can be searched, not listed.
SystemResult<FileDescriptor> openFolderNoFollow(const QByteArray& path);
// The same walk, making each missing folder below the existing folder `base` (a prefix of
// `path`) with `mode`, as the current user.
SystemResult<FileDescriptor> openOrMakeFolderNoFollow(const QByteArray& path,
                                                      const QByteArray& base, mode_t mode);

// openat and statusAt for an absolute path of any length: one longer than the system accepts
// at once is reached component by component from "/" (never through a link, then).
SystemResult<FileDescriptor> openPath(const QByteArray& path, int flags);
SystemResult<ItemStatus> statusAtPath(const QByteArray& path);

// The folder at `path` reached as openFolderNoFollow does, and the last component's name;
// EINVAL for a path with no last component ("/", "..", ".").
struct ItemInFolder {
    FileDescriptor folder;
    QByteArray name;
};
SystemResult<ItemInFolder> openParentNoFollow(const QByteArray& path);

} // namespace SystemCalls
