/*
 * Fetches a file's bytes under a size limit and hands them to `dictionaryFromBytes`; every failure
 * on the way, from an unusable path to a failed read, ends in the same empty result.
 */
#include "platform/property_list_file.h"

#include "base/property_list_bounds.h"
#include "platform/system_calls.h"

#include <fcntl.h>

namespace PropertyList {

std::optional<QByteArray> fileContents(const QString& path) {
    const std::optional<QByteArray> encoded = SystemCalls::encodedPath(path);
    if (!encoded || encoded->isEmpty())
        return std::nullopt;
    // Non-blocking, so that a FIFO in the file's place is refused rather than waited on.
    const SystemResult<FileDescriptor> file =
        SystemCalls::openAt(AT_FDCWD, encoded->constData(), O_RDONLY | O_NONBLOCK);
    if (!file)
        return std::nullopt;
    // Type and size are read from the open descriptor, so they describe the very file read below
    // even if the path is replaced meanwhile.
    const SystemResult<ItemStatus> status = SystemCalls::statusOf(file->get());
    if (!status || !status->isRegularFile() ||
        status->logicalBytes > PropertyListBounds::maximumBytes)
        return std::nullopt;
    // The limit is passed again because the file can grow after its size was checked.
    SystemResult<QByteArray> bytes =
        SystemCalls::readAll(file->get(), PropertyListBounds::maximumBytes, status->logicalBytes);
    if (!bytes)
        return std::nullopt;
    return std::move(*bytes);
}

std::optional<QVariantMap> dictionaryFromFile(const QString& path) {
    const auto contents = fileContents(path);
    if (!contents)
        return std::nullopt;
    return dictionaryFromBytes(*contents);
}

} // namespace PropertyList
