#pragma once

#include "platform/file_descriptor.h"
#include "platform/item_status.h"
#include "platform/system_result.h"

#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// Opens the folder `name` in the open `folder`; never through a link.
using FolderOpener = std::function<SystemResult<FileDescriptor>(int folder, const char* name)>;
SystemResult<FileDescriptor> openSubfolder(int folder, const char* name);
// The status of an open folder, read on its descriptor.
SystemResult<ItemStatus> statusOfFolder(int folder);

// How a climb through ".." ended.
enum class Climb { done, movedMeanwhile, failed };

struct ClimbResult {
    Climb outcome = Climb::done;
    FileDescriptor folder; // open when `outcome` is `done`
    int error = 0;         // errno when `outcome` is `failed`
};

// The folder above the open `folder`, reached through "..", provided it still is the folder
// `above` was read from: had the tree been moved meanwhile, ".." would lead elsewhere.
// `folder` is closed either way.
ClimbResult climb(FileDescriptor folder, const FileIdentity& above, const FolderOpener& open);

// A depth-first walk below a folder that holds one folder open at a time (two while it opens
// the next), going down by name and back up through "..", so that depth costs neither stack
// nor descriptors. Each folder entered keeps the status its own descriptor reported and what
// the walk's user keeps with it (`Payload`); climbing back checks that identity first and
// ends the walk when ".." is another folder.
template <typename Payload> class DescriptorWalk {
public:
    struct Level {
        ItemStatus status;
        Payload payload;
    };
    struct Opened {
        FileDescriptor folder;
        ItemStatus status;
    };
    struct Left {
        Payload payload;
        Climb climb = Climb::done;
        int error = 0;
    };

    // The walk starts in `top`, which stays the caller's: it is never closed, nor climbed
    // above.
    explicit DescriptorWalk(int top, FolderOpener open = openSubfolder)
        : m_top(top), m_open(std::move(open)) {}

    // The deepest folder entered, or the top.
    int current() const { return m_levels.empty() ? m_top : m_current.get(); }
    bool isAtTop() const { return m_levels.empty(); }
    Level& deepest() { return m_levels.back(); }

    // The subfolder `name` of the current folder, with the status read on its descriptor, so
    // that the caller can judge what it opened before it enters it.
    SystemResult<Opened> open(const char* name) const {
        SystemResult<FileDescriptor> folder = m_open(current(), name);
        if (!folder)
            return SystemResult<Opened>::failure(folder.error());
        const SystemResult<ItemStatus> status = statusOfFolder(folder->get());
        if (!status)
            return SystemResult<Opened>::failure(status.error());
        return Opened{std::move(*folder), *status};
    }

    // Goes down into a folder `open` returned; the folder above is closed.
    void enter(Opened opened, Payload payload) {
        m_current = std::move(opened.folder);
        m_levels.push_back({opened.status, std::move(payload)});
    }

    // Leaves the deepest folder for the one above it. Leaving the first level closes it and
    // returns to the top; otherwise the walk climbs through "..", and when that is not the
    // folder entered before, nothing is open afterwards and the walk is over.
    Left leave() {
        Left left{std::move(m_levels.back().payload)};
        m_levels.pop_back();
        if (m_levels.empty()) {
            m_current.reset();
            return left;
        }
        ClimbResult up = climb(std::move(m_current), m_levels.back().status.identity, m_open);
        left.climb = up.outcome;
        left.error = up.error;
        if (up.outcome == Climb::done)
            m_current = std::move(up.folder);
        else
            m_levels.clear();
        return left;
    }

private:
    int m_top;
    FolderOpener m_open;
    FileDescriptor m_current;
    std::vector<Level> m_levels;
};

} // namespace Platform
