#include "platform/folder_listing.h"
#include "platform/interrupted.h"

#include <cerrno>
#include <cstddef>
#include <dirent.h>
#include <unistd.h>

namespace {

// The system's directory stream costs three calls per folder before the first entry (a
// status, a flag read and a flag write for a descriptor that is already close-on-exec); the
// scan and the size walk open tens of thousands of small folders, so the entries are read
// straight from the descriptor.
struct Reader {
    static constexpr size_t bufferSize = 32 * 1024;

    explicit Reader(int folder) : descriptor(folder) {}
    ~Reader() { ::close(descriptor); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    int descriptor;
    size_t filled = 0;
    size_t offset = 0;
    alignas(dirent64) char buffer[bufferSize];
};

Reader* readerOf(void* handle) {
    return static_cast<Reader*>(handle);
}

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

void FolderListing::Close::operator()(void* reader) const {
    delete readerOf(reader);
}

SystemResult<FolderListing> FolderListing::of(FileDescriptor folder) {
    if (!folder.isOpen())
        return SystemResult<FolderListing>::failure(EBADF);
    return FolderListing(new Reader(folder.release()));
}

std::optional<FolderListing::Entry> FolderListing::next() {
    Reader& reader = *readerOf(m_directory.get());
    for (;;) {
        if (reader.offset >= reader.filled) {
            const ssize_t read = SystemCalls::retryingInterrupted(
                [&] { return ::getdents64(reader.descriptor, reader.buffer, Reader::bufferSize); });
            if (read <= 0) {
                m_error = read < 0 ? errno : 0;
                return std::nullopt;
            }
            reader.filled = size_t(read);
            reader.offset = 0;
        }
        const auto* entry = reinterpret_cast<const dirent64*>(reader.buffer + reader.offset);
        reader.offset += entry->d_reclen;
        // A listed type is the mode's type bits shifted down; DT_UNKNOWN maps to no kind.
        if (!isDotOrDotDot(entry->d_name))
            return Entry{entry->d_name, itemKindOfMode(DTTOIF(entry->d_type))};
    }
}

int FolderListing::descriptor() const {
    return readerOf(m_directory.get())->descriptor;
}
