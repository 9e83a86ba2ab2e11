/*
 * Lists a folder through the C library's directory stream. FolderListing::of turns an open
 * descriptor into a stream that the listing owns, next() reads it entry by entry, and Close ends
 * the stream together with its descriptor.
 */
#include "platform/folder_listing.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace {

DIR* directoryOf(void* handle) {
    return static_cast<DIR*>(handle);
}

ItemKind kindOf(unsigned char type) {
    switch (type) {
    case DT_REG:
        return ItemKind::RegularFile;
    case DT_DIR:
        return ItemKind::Directory;
    case DT_LNK:
        return ItemKind::SymbolicLink;
    case DT_FIFO:
        return ItemKind::Fifo;
    case DT_SOCK:
        return ItemKind::Socket;
    case DT_CHR:
    case DT_BLK:
        return ItemKind::Device;
    // DT_UNKNOWN ends here too, which tells the caller to ask for the item's status.
    default:
        return ItemKind::Unknown;
    }
}

bool isDotOrDotDot(const char* name) {
    // The tests stop at the terminator, so a short name is not read past its end; "..." and ".git"
    // are kept.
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
    // The stream owns the descriptor from here on, and keeping it in `folder` as well would close
    // it twice.
    folder.release();
    return FolderListing(directory);
}

std::optional<FolderListing::Entry> FolderListing::next() {
    for (;;) {
        // readdir returns null both at the end and on failure but sets errno only on failure, so
        // after this reset 0 means the end.
        errno = 0;
        const dirent* entry = ::readdir(directoryOf(m_directory.get()));
        if (!entry) {
            m_error = errno;
            return std::nullopt;
        }
        if (!isDotOrDotDot(entry->d_name))
            return Entry{entry->d_name, kindOf(entry->d_type)};
    }
}

int FolderListing::descriptor() const {
    return ::dirfd(directoryOf(m_directory.get()));
}
