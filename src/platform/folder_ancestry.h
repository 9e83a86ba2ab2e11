#pragma once

#include <QtGlobal>

#include <array>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <unordered_map>

// A folder (or a file of several names) met by a size walk, by identity; one met from two
// roots counts as two.
struct FolderKey {
    qsizetype root = 0;
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const FolderKey&, const FolderKey&) = default;
};

struct FolderKeyHash {
    size_t operator()(const FolderKey& key) const noexcept;
};

// How many folders of each identity a walk is inside right now. Within one mount a folder has
// a single parent, so an identity met again while it is still active means that a mount shows
// the folder once more: only then is the line of ancestors worth searching.
class ActiveFolders {
public:
    // Counts the folder in and tells whether it was active already.
    bool enter(const FolderKey& key);
    void leave(const FolderKey& key);

private:
    struct Shard {
        std::mutex mutex;
        std::unordered_map<FolderKey, int, FolderKeyHash> counts;
    };
    Shard& shardOf(const FolderKey& key);

    // Many threads enter folders at once; one lock for all would have them queue.
    std::array<Shard, 64> m_shards;
};

// A folder being walked and the line of folders above it, kept while anything below it is
// still walked. A line is as long as the tree is deep, so it is released without recursion.
class FolderAncestry {
public:
    // The record of a folder entered below `parent`, or nothing when the folder is one of its
    // own ancestors, reached again through a mount.
    static std::shared_ptr<FolderAncestry>
    enter(const FolderKey& key, std::shared_ptr<FolderAncestry> parent, ActiveFolders& active);
    FolderAncestry(const FolderAncestry&) = delete;
    FolderAncestry& operator=(const FolderAncestry&) = delete;
    ~FolderAncestry();

    const FolderKey& key() const { return m_key; }

private:
    FolderAncestry(const FolderKey& key, std::shared_ptr<FolderAncestry> parent,
                   ActiveFolders& active);
    bool lineContains(const FolderKey& key) const;

    FolderKey m_key;
    std::shared_ptr<FolderAncestry> m_parent;
    ActiveFolders& m_active;
};
