#include "platform/size_walk.h"

#include "base/task_stack.h"
#include "platform/descriptor_permits.h"
#include "platform/descriptor_walk.h"
#include "platform/folder_ancestry.h"
#include "platform/folder_listing.h"
#include "platform/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

namespace SizeWalk {

namespace {

// Names measured by one task: large enough to make handing out worthwhile, small enough that
// a folder of many thousand files is shared among all threads.
constexpr int batchSize = 512;

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;

// How long one open waits for descriptors that something else in the process holds.
constexpr std::chrono::seconds shortagePatience(2);

// Hands every subfolder of a listing to `folder` and every entry that may be a regular file
// to `other`. Links, devices, pipes and sockets occupy nothing that is counted.
template <typename OnFolder, typename OnOther>
void readEntries(FolderListing& listing, OnFolder folder, OnOther other) {
    while (const std::optional<FolderListing::Entry> entry = listing.next()) {
        if (entry->kind == ItemKind::Directory)
            folder(entry->name);
        else if (entry->kind == ItemKind::RegularFile || entry->kind == ItemKind::Unknown)
            other(entry->name);
    }
}

// Where an entry of an open folder adds to a total: the size of a regular file, once for
// all its names below one root; one that turns out to be a folder is handed to `folder`.
template <typename OnFolder, typename OnceOnly>
qint64 sizeOf(int descriptor, const char* name, OnFolder folder, OnceOnly countsOnce) {
    const SystemResult<AllocatedSpace> space = SystemCalls::allocationAt(descriptor, name);
    if (!space)
        return 0;
    if (space->kind == ItemKind::Directory) {
        folder(name);
        return 0;
    }
    if (space->kind != ItemKind::RegularFile)
        return 0;
    return space->links < 2 || countsOnce(*space) ? space->bytes : 0;
}

// A folder of `status` entered below `parent`; nothing when it is one of its own ancestors.
std::shared_ptr<FolderAncestry> enter(const ItemStatus& status,
                                      std::shared_ptr<FolderAncestry> parent, qsizetype root,
                                      ActiveFolders& active) {
    return FolderAncestry::enter(
        {root, dev_t(status.identity.device), ino_t(status.identity.inode)}, std::move(parent),
        active);
}

// The same for an open folder; nothing when its status cannot be read either.
std::shared_ptr<FolderAncestry> enter(int descriptor, std::shared_ptr<FolderAncestry> parent,
                                      qsizetype root, ActiveFolders& active) {
    const SystemResult<ItemStatus> status = SystemCalls::statusOf(descriptor);
    if (!status)
        return nullptr;
    return enter(*status, std::move(parent), root, active);
}

bool isShortage(int error) {
    return error == EMFILE || error == ENFILE;
}

// `open()` retried while the system has no descriptor to give: a folder is never left out for
// want of one, only for what truly bars it.
template <typename Open>
SystemResult<FileDescriptor> openWaiting(DescriptorPermits& permits, Open open) {
    const auto deadline = std::chrono::steady_clock::now() + shortagePatience;
    for (;;) {
        SystemResult<FileDescriptor> opened = open();
        if (opened || !isShortage(opened.error()) || std::chrono::steady_clock::now() > deadline)
            return opened;
        permits.awaitRelease(std::chrono::milliseconds(10));
    }
}

SystemResult<FileDescriptor> openWaiting(DescriptorPermits& permits, int folder, const char* name) {
    return openWaiting(permits, [&] { return SystemCalls::openAt(folder, name, folderFlags); });
}

// An open folder holding a shared permit, closed when the last task that needs it is done.
struct Folder {
    std::optional<FolderListing> listing;
    std::shared_ptr<FolderAncestry> ancestry;
    DescriptorPermits& permits;

    Folder(FolderListing open, std::shared_ptr<FolderAncestry> self, DescriptorPermits& held)
        : listing(std::move(open)), ancestry(std::move(self)), permits(held) {}
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    // The descriptor is closed before its permit is given back, so the budget is never passed.
    ~Folder() {
        listing.reset();
        permits.releaseShared();
    }

    int descriptor() const { return listing->descriptor(); }
    qsizetype root() const { return ancestry->key().root; }
};

// Open and list one folder. Without a parent, `name` is the path of a walk's root.
struct FolderTask {
    std::shared_ptr<Folder> parent;
    std::string name;
    qsizetype root;
};

// Measure entries of one open folder; `names` holds them separated by NUL bytes.
struct BatchTask {
    std::shared_ptr<Folder> folder;
    std::string names;
};

using Task = std::variant<FolderTask, BatchTask>;

} // namespace

// A folder of a walk alone, with the subfolders still to measure in it.
struct AlonePending {
    std::shared_ptr<FolderAncestry> folder;
    std::vector<std::string> subfolders;
};
using AloneWalk = Platform::DescriptorWalk<AlonePending>;

class Walk {
public:
    explicit Walk(int descriptorBudget)
        : m_permits(descriptorBudget),
          m_tasks(std::make_shared<TaskStack<Task>>(
              [this](Task& task) { std::visit([this](auto& job) { run(job); }, task); })) {}

    // Thread-safe; the index of the folder's total.
    qsizetype addRoot(const QByteArray& folderPath);
    // Takes part until every folder added is measured.
    void finish() { m_tasks->finish(); }
    QList<qint64> totals();

private:
    void add(Task task) { m_tasks->add(std::move(task)); }
    void addBytes(qsizetype root, qint64 bytes);
    // Whether the file, one of several names of it, is met first below `root`.
    bool isFirstMet(qsizetype root, const AllocatedSpace& file);
    void run(FolderTask& task);
    bool openShared(FolderTask& task);
    void openAlone(FolderTask& task);
    void run(BatchTask& task);
    void list(const std::shared_ptr<Folder>& folder);
    qint64 measure(const std::shared_ptr<Folder>& folder, std::string_view names);
    void walkAlone(AloneWalk::Opened top, std::shared_ptr<FolderAncestry> ancestry);
    std::vector<std::string> listAlone(int descriptor, qsizetype root, qint64& sum);

    // Both outlive every folder of the walk, since each one leaves them when released.
    ActiveFolders m_active;
    DescriptorPermits m_permits;
    std::mutex m_mutex;
    // Grows while the walk runs, so it is guarded by the mutex; a folder adds to it once per
    // listing, which costs little beside the calls that listing makes.
    std::vector<qint64> m_totals;
    // Files of several names, by root: few on most disks, so one lock serves.
    std::unordered_set<FolderKey, FolderKeyHash> m_linkedFiles;
    const std::shared_ptr<TaskStack<Task>> m_tasks;
};

qsizetype Walk::addRoot(const QByteArray& folderPath) {
    qsizetype root = 0;
    {
        const std::lock_guard lock(m_mutex);
        root = qsizetype(m_totals.size());
        m_totals.push_back(0);
    }
    add(FolderTask{nullptr, folderPath.toStdString(), root});
    return root;
}

void Walk::addBytes(qsizetype root, qint64 bytes) {
    const std::lock_guard lock(m_mutex);
    m_totals[size_t(root)] += bytes;
}

bool Walk::isFirstMet(qsizetype root, const AllocatedSpace& file) {
    const std::lock_guard lock(m_mutex);
    return m_linkedFiles.insert({root, dev_t(file.device), ino_t(file.inode)}).second;
}

QList<qint64> Walk::totals() {
    finish();
    const std::lock_guard lock(m_mutex);
    return QList<qint64>(m_totals.begin(), m_totals.end());
}

void Walk::run(FolderTask& task) {
    if (!openShared(task))
        openAlone(task);
}

// Opens the folder to be shared among threads, when a permit is free; false when the folder
// is left to a walk alone instead.
bool Walk::openShared(FolderTask& task) {
    if (!m_permits.tryTakeShared())
        return false;
    SystemResult<FileDescriptor> opened =
        task.parent ? SystemCalls::openAt(task.parent->descriptor(), task.name.c_str(), folderFlags)
                    : SystemCalls::openPath(QByteArray(task.name.c_str()), folderFlags);
    if (!opened) {
        const bool shortage = isShortage(opened.error());
        m_permits.releaseShared();
        if (shortage)
            m_permits.shareNoMore();
        return !shortage;
    }
    std::shared_ptr<FolderAncestry> above = task.parent ? task.parent->ancestry : nullptr;
    task.parent.reset();
    std::shared_ptr<FolderAncestry> self =
        enter(opened->get(), std::move(above), task.root, m_active);
    SystemResult<FolderListing> listing =
        self ? FolderListing::of(std::move(*opened)) : SystemResult<FolderListing>::failure(ELOOP);
    if (!listing) {
        m_permits.releaseShared();
        return true;
    }
    list(std::make_shared<Folder>(std::move(*listing), std::move(self), m_permits));
    return true;
}

void Walk::openAlone(FolderTask& task) {
    m_permits.takePair();
    SystemResult<FileDescriptor> folder =
        task.parent ? openWaiting(m_permits, task.parent->descriptor(), task.name.c_str())
                    : openWaiting(m_permits, [&] {
                          return SystemCalls::openPath(QByteArray(task.name.c_str()), folderFlags);
                      });
    std::shared_ptr<FolderAncestry> above = task.parent ? task.parent->ancestry : nullptr;
    task.parent.reset();
    const SystemResult<ItemStatus> status =
        folder ? SystemCalls::statusOf(folder->get()) : SystemResult<ItemStatus>::failure(EBADF);
    std::shared_ptr<FolderAncestry> self =
        status ? enter(*status, std::move(above), task.root, m_active) : nullptr;
    if (self)
        walkAlone({std::move(*folder), *status}, std::move(self));
    m_permits.releasePair();
}

void Walk::run(BatchTask& task) {
    addBytes(task.folder->root(), measure(task.folder, task.names));
}

void Walk::list(const std::shared_ptr<Folder>& folder) {
    std::string batch;
    int count = 0;
    readEntries(
        *folder->listing,
        [&](const char* name) {
            add(FolderTask{folder, name, folder->root()});
        },
        [&](const char* name) {
            batch.append(name).push_back('\0');
            if (++count == batchSize) {
                add(BatchTask{folder, std::exchange(batch, {})});
                count = 0;
            }
        });
    addBytes(folder->root(), measure(folder, batch));
}

qint64 Walk::measure(const std::shared_ptr<Folder>& folder, std::string_view names) {
    qint64 sum = 0;
    const qsizetype root = folder->root();
    const auto subfolder = [&](const char* name) { add(FolderTask{folder, name, root}); };
    const auto countsOnce = [&](const AllocatedSpace& file) { return isFirstMet(root, file); };
    // Every name in the batch is followed by its NUL, so it can be handed on as it lies.
    for (const char* name = names.data(); name < names.data() + names.size();
         name += std::strlen(name) + 1)
        sum += sizeOf(folder->descriptor(), name, subfolder, countsOnce);
    return sum;
}

// Walks the subtree of an open folder on this thread alone, with one folder open at a time
// (and a second while it opens the next), climbing back through "..". Taken once the folders
// held open for waiting tasks reach the budget, so that a tree deeper than the process has
// descriptors is still measured whole.
void Walk::walkAlone(AloneWalk::Opened top, std::shared_ptr<FolderAncestry> ancestry) {
    const qsizetype root = ancestry->key().root;
    // No top of its own: leaving the first folder ends the walk without climbing above it.
    AloneWalk walk(
        -1, [this](int folder, const char* name) { return openWaiting(m_permits, folder, name); });
    qint64 sum = 0;
    walk.enter(std::move(top), {std::move(ancestry), {}});
    walk.deepest().payload.subfolders = listAlone(walk.current(), root, sum);
    while (!walk.isAtTop()) {
        AlonePending& level = walk.deepest().payload;
        if (level.subfolders.empty()) {
            // A folder moved away meanwhile leaves the rest of its line unmeasured.
            walk.leave();
            continue;
        }
        const std::string name = std::move(level.subfolders.back());
        level.subfolders.pop_back();
        SystemResult<AloneWalk::Opened> child = walk.open(name.c_str());
        if (!child)
            continue;
        std::shared_ptr<FolderAncestry> self = enter(child->status, level.folder, root, m_active);
        if (!self)
            continue;
        walk.enter(std::move(*child), {std::move(self), {}});
        walk.deepest().payload.subfolders = listAlone(walk.current(), root, sum);
    }
    addBytes(root, sum);
}

// Adds the regular files of an open folder to `sum` and returns the names of its subfolders;
// the folder stays open for the caller.
std::vector<std::string> Walk::listAlone(int descriptor, qsizetype root, qint64& sum) {
    std::vector<std::string> subfolders;
    SystemResult<FileDescriptor> listed =
        openWaiting(m_permits, [&] { return SystemCalls::duplicate(descriptor); });
    SystemResult<FolderListing> listing = listed ? FolderListing::of(std::move(*listed))
                                                 : SystemResult<FolderListing>::failure(EBADF);
    if (!listing)
        return subfolders;
    const auto subfolder = [&](const char* name) { subfolders.emplace_back(name); };
    const auto countsOnce = [&](const AllocatedSpace& file) { return isFirstMet(root, file); };
    readEntries(*listing, subfolder, [&](const char* name) {
        sum += sizeOf(descriptor, name, subfolder, countsOnce);
    });
    return subfolders;
}

qint64 countedBytes(const ItemStatus& status) {
    return status.isRegularFile() ? status.allocatedBytes : 0;
}

QList<qint64> totals(const QList<QByteArray>& folderPaths) {
    return totals(folderPaths, DescriptorPermits::processShare());
}

QList<qint64> totals(const QList<QByteArray>& folderPaths, int descriptorBudget) {
    Measurement measurement(descriptorBudget);
    for (const QByteArray& folder : folderPaths)
        measurement.add(folder);
    return measurement.totals();
}

Measurement::Measurement() : Measurement(DescriptorPermits::processShare()) {}

Measurement::Measurement(int descriptorBudget) : m_walk(std::make_unique<Walk>(descriptorBudget)) {}

// Tasks still running use the walk; waiting for them also keeps the descriptors the walk
// holds from outliving the measurement.
Measurement::~Measurement() {
    m_walk->finish();
}

qsizetype Measurement::add(const QByteArray& folderPath) {
    return m_walk->addRoot(folderPath);
}

QList<qint64> Measurement::totals() {
    return m_walk->totals();
}

} // namespace SizeWalk
