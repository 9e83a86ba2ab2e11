#include "platform/descriptor_walk.h"

#include "platform/system_calls.h"

#include <fcntl.h>

namespace Platform {

SystemResult<FileDescriptor> openSubfolder(int folder, const char* name) {
    return SystemCalls::openAt(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
}

SystemResult<ItemStatus> statusOfFolder(int folder) {
    return SystemCalls::statusOf(folder);
}

// The identity is compared before the walk moves into "..": the folder reached is never used,
// not even listed, unless it is the one the walk came down from.
ClimbResult climb(FileDescriptor folder, const FileIdentity& above, const FolderOpener& open) {
    SystemResult<FileDescriptor> parent = open(folder.get(), "..");
    folder.reset();
    if (!parent)
        return {Climb::failed, FileDescriptor(), parent.error()};
    const SystemResult<ItemStatus> status = SystemCalls::statusOf(parent->get());
    if (!status)
        return {Climb::failed, FileDescriptor(), status.error()};
    if (status->identity != above)
        return {Climb::movedMeanwhile, FileDescriptor(), 0};
    return {Climb::done, std::move(*parent), 0};
}

} // namespace Platform
