/*
 * Writes, flushes and reads small files by name inside an open folder, reporting errors as errno
 * values with 0 for success. New contents go into a temporary file in the same folder and take the
 * final name by a rename, so a reader never finds a half-written file under that name.
 */
#include "platform/private_file.h"

#include "platform/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

namespace PrivateFile {

namespace {

constexpr int mostTemporaryNames = 100;

// For the name "state", process 4242 and attempt 1 this gives ".state.tmp-4242-1".
QByteArray temporaryName(const QByteArray& name, int attempt) {
    return '.' + name + ".tmp-" + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(attempt);
}

// O_EXCL refuses a name that exists, so a leftover or another writer's file is not overwritten.
// With Flush::now the bytes are synchronised before the caller renames the file, so the final name
// does not get ahead of its contents.
int writeTemporary(int folder, const QByteArray& temporary, const QByteArray& bytes, Flush flush) {
    SystemResult<FileDescriptor> file = SystemCalls::openAt(
        folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (!file)
        return file.error();
    int error = SystemCalls::writeAll(file->get(), bytes);
    if (error == 0 && flush == Flush::now)
        error = SystemCalls::synchronise(file->get());
    return error;
}

} // namespace

int write(int folder, const QByteArray& name, const QByteArray& bytes, bool replacing,
          Flush flush) {
    for (int attempt = 1; attempt <= mostTemporaryNames; ++attempt) {
        const QByteArray temporary = temporaryName(name, attempt);
        int error = writeTemporary(folder, temporary, bytes, flush);
        // Only a taken temporary name leads to another attempt. An EEXIST from
        // renameWithoutReplacing means the target exists, and it is returned below after the
        // temporary file is removed.
        if (error == EEXIST)
            continue;
        if (error == 0)
            error = replacing ? SystemCalls::renameReplacing(folder, temporary.constData(), folder,
                                                             name.constData())
                              : SystemCalls::renameWithoutReplacing(folder, temporary.constData(),
                                                                    folder, name.constData());
        if (error != 0)
            SystemCalls::unlinkAt(folder, temporary.constData(), 0);
        return error;
    }
    // Reached when all 100 temporary names were taken; the target is untouched.
    return EEXIST;
}

// Synchronises the file first and then its folder, because the entry a rename made is part of the
// folder's data, which write does not flush even with Flush::now.
int flush(int folder, const QByteArray& name) {
    const SystemResult<FileDescriptor> file =
        SystemCalls::openAt(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (!file)
        return file.error();
    int error = SystemCalls::synchronise(file->get());
    // The folder may be held by a descriptor that only locates it, which cannot be flushed.
    const SystemResult<FileDescriptor> opened =
        error == 0 ? SystemCalls::openAt(folder, ".", O_RDONLY | O_DIRECTORY)
                   : SystemResult<FileDescriptor>::failure(error);
    return opened ? SystemCalls::synchronise(opened->get()) : opened.error();
}

SystemResult<QByteArray> read(int folder, const QByteArray& name, qint64 limit) {
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer, since the type can be
    // checked only once a descriptor exists. Checking that descriptor, not the name, ensures that
    // the file examined is the one read.
    SystemResult<FileDescriptor> file =
        SystemCalls::openAt(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (!file)
        return SystemResult<QByteArray>::failure(file.error());
    const SystemResult<ItemStatus> status = SystemCalls::statusOf(file->get());
    if (!status)
        return SystemResult<QByteArray>::failure(status.error());
    if (!status->isRegularFile())
        return SystemResult<QByteArray>::failure(EINVAL);
    return SystemCalls::readAll(file->get(), limit);
}

} // namespace PrivateFile
