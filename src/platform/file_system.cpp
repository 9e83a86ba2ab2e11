/*
 * Answers questions about paths, each of which is first turned into the file system's bytes; a
 * path that yields none gives nothing or false. Listing a folder opens it, hands the descriptor to
 * a FolderListing and copies the entries into values of their own. The status questions build on
 * statusOf, except the one that follows links.
 */
#include "platform/file_system.h"

#include "platform/folder_listing.h"
#include "platform/system_calls.h"

#include <fcntl.h>

namespace FileSystem {

namespace {

// The entry's own kind; file systems that do not report it in the listing are asked.
ItemKind kindOf(const FolderListing& listing, const FolderListing::Entry& entry) {
    if (entry.kind != ItemKind::Unknown)
        return entry.kind;
    // Asks relative to the open folder, so the answer concerns the folder being listed even if its
    // path has been renamed meanwhile. When the question fails, the entry is still listed, as
    // Unknown.
    const SystemResult<ItemStatus> status = SystemCalls::statusAt(listing.descriptor(), entry.name);
    return status ? status->kind() : ItemKind::Unknown;
}

std::optional<FolderListing> listingOf(const QString& folder) {
    const std::optional<QByteArray> path = SystemCalls::encodedPath(folder);
    if (!path || path->isEmpty())
        return std::nullopt;
    // O_DIRECTORY makes the open fail on anything but a folder, so a FIFO at this path cannot
    // block it.
    SystemResult<FileDescriptor> opened =
        SystemCalls::openAt(AT_FDCWD, path->constData(), O_RDONLY | O_DIRECTORY);
    if (!opened)
        return std::nullopt;
    SystemResult<FolderListing> listing = FolderListing::of(std::move(*opened));
    if (!listing)
        return std::nullopt;
    return std::move(*listing);
}

} // namespace

std::optional<QList<DirectoryEntry>> entries(const QString& folder) {
    std::optional<FolderListing> listing = listingOf(folder);
    if (!listing)
        return std::nullopt;
    QList<DirectoryEntry> found;
    while (const std::optional<FolderListing::Entry> entry = listing->next()) {
        // The listing's name is valid only until the next call to next(), so it is decoded into a
        // string of its own and the kind is settled within this pass.
        auto name = SystemCalls::decodedExactly(entry->name);
        if (name)
            found.append({std::move(*name), kindOf(*listing, *entry)});
    }
    return found;
}

std::optional<ItemStatus> statusOf(const QString& path) {
    const std::optional<QByteArray> bytes = SystemCalls::encodedPath(path);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    SystemResult<ItemStatus> status = SystemCalls::statusAtPath(*bytes);
    if (!status)
        return std::nullopt;
    return *status;
}

bool itemExists(const QString& path) {
    return statusOf(path).has_value();
}

bool isRealDirectory(const QString& path) {
    const std::optional<ItemStatus> status = statusOf(path);
    return status && status->isDirectory();
}

bool isDirectoryFollowingLinks(const QString& path) {
    const std::optional<QByteArray> bytes = SystemCalls::encodedPath(path);
    if (!bytes || bytes->isEmpty())
        return false;
    const SystemResult<ItemStatus> status =
        SystemCalls::statusFollowingLinks(AT_FDCWD, bytes->constData());
    return status && status->isDirectory();
}

} // namespace FileSystem
