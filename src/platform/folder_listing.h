#pragma once

#include "platform/file_descriptor.h"
#include "platform/item_status.h"
#include "platform/system_result.h"

#include <memory>
#include <optional>

// Reads the entries of an open folder one at a time, in the order the system lists them,
// without "." and "..". Meant for walks that must not hold a whole listing in memory.
class FolderListing {
public:
    struct Entry {
        const char* name; // valid until the next call to next()
        ItemKind kind;    // Unknown where the file system does not say
    };

    // Takes over `folder`, which must be open for reading.
    static SystemResult<FolderListing> of(FileDescriptor folder);

    // Nothing at the end of the listing or when reading fails; error() tells which.
    std::optional<Entry> next();
    int error() const { return m_error; }
    // The folder itself, for calls relative to it.
    int descriptor() const;

private:
    struct Close {
        void operator()(void* directory) const;
    };
    explicit FolderListing(void* directory) : m_directory(directory) {}

    std::unique_ptr<void, Close> m_directory;
    int m_error = 0;
};
