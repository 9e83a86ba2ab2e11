/*
 * Lists a folder through the C library's directory stream, taking each entry's kind from
 * itemKindOfMode. The stream belongs to the FolderListing, whose Close ends it.
 */
#include "platform/folder_listing.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace {

DIR* directoryOf(void* handle) {
    return static_cast<DIR*>(handle);
}

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

void FolderListing::Close::operator()(void* directory) const {
    ::closedir(directoryOf(directory));
}

SystemResult<FolderListing> FolderListing::of(FileDescriptor folder) {
    DIR* directory = ::fdopendir(folder.get());
    if (!directory)
        return SystemResult<FolderListing>::failure(errno);
    // Only a successful fdopendir takes the descriptor over. Releasing it before the check would
    // leak it on failure, and not releasing it would close it twice.
    folder.release();
    return FolderListing(directory);
}

std::optional<FolderListing::Entry> FolderListing::next() {
    for (;;) {
        // Reset on each pass, because the end of the listing leaves errno untouched: 0 afterwards
        // means the end, another value a failed read.
        errno = 0;
        const dirent* entry = ::readdir(directoryOf(m_directory.get()));
        if (!entry) {
            m_error = errno;
            return std::nullopt;
        }
        // A listed type is the mode's type bits shifted down; DT_UNKNOWN maps to no kind.
        if (!isDotOrDotDot(entry->d_name))
            return Entry{entry->d_name, itemKindOfMode(DTTOIF(entry->d_type))};
    }
}

int FolderListing::descriptor() const {
    return ::dirfd(directoryOf(m_directory.get()));
}
