/*
 * Notices when a walk comes back to a folder it is already inside. FolderAncestry::enter counts
 * the key into the shared ActiveFolders, and only a key that was active already has its line of
 * parents searched; the destructor counts it out again. Records keep a reference to the
 * ActiveFolders, which must therefore outlive them.
 */
#include "platform/folder_ancestry.h"

#include <functional>

size_t FolderKeyHash::operator()(const FolderKey& key) const noexcept {
    size_t hash = std::hash<ino_t>()(key.inode);
    // The running hash is shifted into each step, so the order of the parts matters: device 1 with
    // root 2 does not collide with device 2 with root 1 by construction, as a plain XOR would have
    // it.
    for (const size_t part : {std::hash<dev_t>()(key.device), std::hash<qsizetype>()(key.root)})
        hash ^= part + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2);
    return hash;
}

bool ActiveFolders::enter(const FolderKey& key) {
    Shard& shard = shardOf(key);
    const std::lock_guard lock(shard.mutex);
    // A new key starts at 0, so the first call returns false and leaves 1, and a second returns
    // true and leaves 2.
    return shard.counts[key]++ > 0;
}

void ActiveFolders::leave(const FolderKey& key) {
    Shard& shard = shardOf(key);
    const std::lock_guard lock(shard.mutex);
    const auto found = shard.counts.find(key);
    // Dropping the key at zero keeps the map as small as the set of folders being walked now.
    if (found != shard.counts.end() && --found->second == 0)
        shard.counts.erase(found);
}

ActiveFolders::Shard& ActiveFolders::shardOf(const FolderKey& key) {
    return m_shards[FolderKeyHash()(key) % m_shards.size()];
}

std::shared_ptr<FolderAncestry> FolderAncestry::enter(const FolderKey& key,
                                                      std::shared_ptr<FolderAncestry> parent,
                                                      ActiveFolders& active) {
    const bool wasActive = active.enter(key);
    // Made before the check on purpose: a refused folder's record dies at the return below, and
    // its destructor takes back the count just added.
    std::shared_ptr<FolderAncestry> self(new FolderAncestry(key, std::move(parent), active));
    if (wasActive && self->m_parent && self->m_parent->lineContains(key))
        return nullptr;
    return self;
}

FolderAncestry::FolderAncestry(const FolderKey& key, std::shared_ptr<FolderAncestry> parent,
                               ActiveFolders& active)
    : m_key(key), m_parent(std::move(parent)), m_active(active) {}

FolderAncestry::~FolderAncestry() {
    m_active.leave(m_key);
    // Whoever holds the last reference to a parent takes the grandparent out of it first, so
    // the parent's own destructor finds nothing left to release.
    std::shared_ptr<FolderAncestry> next = std::move(m_parent);
    while (next && next.use_count() == 1)
        next = std::move(next->m_parent);
}

bool FolderAncestry::lineContains(const FolderKey& key) const {
    for (const FolderAncestry* folder = this; folder; folder = folder->m_parent.get()) {
        if (folder->m_key == key)
            return true;
    }
    return false;
}
