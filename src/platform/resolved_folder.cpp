/*
 * Opens a folder twice, first through links to learn its identity and real path, then along that
 * path without links to confirm both belong together. The result holds no descriptor, so the
 * folder can still move afterwards.
 */
#include "platform/resolved_folder.h"

#include "platform/system_calls.h"

#include <QFile>

#include <fcntl.h>

namespace Platform {

std::optional<ResolvedFolder> resolveFolder(const QString& path) {
    const std::optional<QByteArray> encoded = SystemCalls::encodedPath(path);
    // A relative path would be resolved against the working directory, so it is refused.
    if (!encoded || !encoded->startsWith('/'))
        return std::nullopt;
    const SystemResult<FileDescriptor> folder =
        SystemCalls::openAt(AT_FDCWD, encoded->constData(), O_RDONLY | O_DIRECTORY);
    // A failed open is carried into `opened`, so one check covers both steps and `folder` is known
    // to be open below.
    const SystemResult<ItemStatus> opened = folder
                                                ? SystemCalls::statusOf(folder->get())
                                                : SystemResult<ItemStatus>::failure(folder.error());
    if (!opened)
        return std::nullopt;
    const SystemResult<QByteArray> where = SystemCalls::pathOfDescriptor(folder->get());
    if (!where)
        return std::nullopt;
    const SystemResult<FileDescriptor> walked = SystemCalls::openFolderNoFollow(*where);
    const SystemResult<ItemStatus> reached =
        walked ? SystemCalls::statusOf(walked->get())
               : SystemResult<ItemStatus>::failure(walked.error());
    if (!reached || reached->identity != opened->identity)
        return std::nullopt;
    // A path that does not decode exactly is refused, since altered text could name another
    // folder.
    const std::optional<QString> text = SystemCalls::decodedExactly(*where);
    if (!text)
        return std::nullopt;
    return ResolvedFolder{*text, opened->identity};
}

} // namespace Platform
