#include "scan/size_walk.h"

#include "base/parallel.h"
#include "scan/descriptor_permits.h"
#include "scan/file_status.h"
#include "scan/folder_ancestry.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>
#include <vector>

namespace SizeWalk {

namespace {

// Names measured by one task: large enough to make handing out worthwhile, small enough that
// a folder of many thousand files is shared among all threads.
constexpr int batchSize = 512;

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// How long one open waits for descriptors that something else in the process holds.
constexpr std::chrono::seconds shortagePatience(2);

// A quarter of the descriptors the process may have, leaving the rest to everything else,
// and no more than 1024, since each open folder also keeps a listing buffer.
int defaultDescriptorBudget() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 64;
    return int(std::clamp<rlim_t>(limit.rlim_cur / 4, 8, 1024));
}

// Hands every subfolder of a listing to `folder` and every entry that may be a regular file
// to `other`. Links, devices, pipes and sockets occupy nothing that is counted.
template <typename OnFolder, typename OnOther>
void readEntries(DIR* directory, OnFolder folder, OnOther other) {
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (entry->d_type == DT_DIR)
            folder(entry->d_name);
        else if (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN)
            other(entry->d_name);
    }
}

// The allocated size of an entry of an open folder; one that turns out to be a folder is
// handed to `folder` instead.
template <typename OnFolder> qint64 sizeOf(int descriptor, const char* name, OnFolder folder) {
    const std::optional<struct statx> status = FileStatus::of(descriptor, name);
    if (!status)
        return 0;
    if (FileStatus::isDirectory(*status)) {
        folder(name);
        return 0;
    }
    return FileStatus::allocatedSize(*status);
}

// The identity of an open folder, entered below `parent`; nothing when it cannot be read or
// when the folder is one of its own ancestors.
std::shared_ptr<FolderAncestry> enter(int descriptor, std::shared_ptr<FolderAncestry> parent,
                                      qsizetype root, ActiveFolders& active) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return nullptr;
    return FolderAncestry::enter({root, status.st_dev, status.st_ino}, std::move(parent), active);
}

bool isShortage(int error) {
    return error == EMFILE || error == ENFILE;
}

// `open()` (a descriptor, or -1 with errno) retried while the system has no descriptor to
// give: a folder is never left out for want of one, only for what truly bars it.
template <typename Open> int openWaiting(DescriptorPermits& permits, Open open) {
    const auto deadline = std::chrono::steady_clock::now() + shortagePatience;
    for (;;) {
        const int descriptor = open();
        if (descriptor >= 0 || !isShortage(errno) || std::chrono::steady_clock::now() > deadline)
            return descriptor;
        permits.awaitRelease(std::chrono::milliseconds(10));
    }
}

// The folder above an open one, if it still is the folder the walk came down from. The open
// folder is closed either way.
int climb(int descriptor, const FolderKey& above, DescriptorPermits& permits) {
    const int parent =
        openWaiting(permits, [&] { return ::openat(descriptor, "..", folderFlags); });
    ::close(descriptor);
    struct stat status {};
    if (parent >= 0 && ::fstat(parent, &status) == 0 && status.st_dev == above.device &&
        status.st_ino == above.inode)
        return parent;
    if (parent >= 0)
        ::close(parent);
    return -1;
}

// An open folder holding a shared permit, closed when the last task that needs it is done.
struct Folder {
    DIR* directory;
    std::shared_ptr<FolderAncestry> ancestry;
    DescriptorPermits& permits;

    Folder(DIR* open, std::shared_ptr<FolderAncestry> self, DescriptorPermits& held)
        : directory(open), ancestry(std::move(self)), permits(held) {}
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        ::closedir(directory);
        permits.releaseShared();
    }

    int descriptor() const { return ::dirfd(directory); }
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

class Walk : public std::enable_shared_from_this<Walk> {
public:
    Walk(qsizetype roots, int descriptorBudget)
        : m_permits(descriptorBudget), m_totals(size_t(roots)) {}

    void add(Task task);
    // Runs tasks until none is left; the caller also waits for those that helpers still run.
    void drain(bool isCaller);
    qint64 total(qsizetype root) const { return m_totals[size_t(root)].load(); }

private:
    void run(FolderTask& task);
    bool openShared(FolderTask& task);
    void openAlone(FolderTask& task);
    void run(BatchTask& task);
    void list(const std::shared_ptr<Folder>& folder);
    qint64 measure(const std::shared_ptr<Folder>& folder, std::string_view names);
    void walkAlone(int descriptor, std::shared_ptr<FolderAncestry> top);
    std::vector<std::string> listAlone(int descriptor, qint64& sum);

    // Both outlive every folder of the walk, since each one leaves them when released.
    ActiveFolders m_active;
    DescriptorPermits m_permits;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Task> m_stack; // last in, first out: keeps the walk deep and few folders open
    qsizetype m_unfinished = 0;
    int m_helpers = 0;
    std::vector<std::atomic<qint64>> m_totals;
};

void Walk::add(Task task) {
    const std::lock_guard lock(m_mutex);
    m_stack.push_back(std::move(task));
    ++m_unfinished;
    // The thread adding a task takes the last one added itself when it is done, so only the
    // tasks beyond that one call for more threads; a chain of single folders then stays on
    // one thread instead of being handed from thread to thread at every level.
    const qsizetype waiting = qsizetype(m_stack.size()) - 1;
    if (waiting == 0)
        return;
    QThreadPool& pool = Parallel::helpers();
    if (m_helpers < pool.maxThreadCount() && waiting > m_helpers) {
        ++m_helpers;
        pool.start([walk = shared_from_this()] { walk->drain(false); });
    }
    m_changed.notify_one();
}

void Walk::drain(bool isCaller) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_stack.empty()) {
            {
                Task task = std::move(m_stack.back());
                m_stack.pop_back();
                lock.unlock();
                std::visit([this](auto& job) { run(job); }, task);
            } // the task's folders close here, outside the lock
            lock.lock();
            if (--m_unfinished == 0)
                m_changed.notify_all();
            continue;
        }
        if (!isCaller || m_unfinished == 0)
            break;
        m_changed.wait(lock);
    }
    if (!isCaller)
        --m_helpers;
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
    const int descriptor = ::openat(task.parent ? task.parent->descriptor() : AT_FDCWD,
                                    task.name.c_str(), folderFlags);
    if (descriptor < 0) {
        const bool shortage = isShortage(errno);
        m_permits.releaseShared();
        if (shortage)
            m_permits.shareNoMore();
        return !shortage;
    }
    std::shared_ptr<FolderAncestry> above = task.parent ? task.parent->ancestry : nullptr;
    task.parent.reset();
    std::shared_ptr<FolderAncestry> self = enter(descriptor, std::move(above), task.root, m_active);
    DIR* directory = self ? ::fdopendir(descriptor) : nullptr;
    if (!directory) {
        ::close(descriptor);
        m_permits.releaseShared();
        return true;
    }
    list(std::make_shared<Folder>(directory, std::move(self), m_permits));
    return true;
}

void Walk::openAlone(FolderTask& task) {
    m_permits.takePair();
    const int parent = task.parent ? task.parent->descriptor() : AT_FDCWD;
    const int descriptor =
        openWaiting(m_permits, [&] { return ::openat(parent, task.name.c_str(), folderFlags); });
    std::shared_ptr<FolderAncestry> above = task.parent ? task.parent->ancestry : nullptr;
    task.parent.reset();
    std::shared_ptr<FolderAncestry> self =
        descriptor < 0 ? nullptr : enter(descriptor, std::move(above), task.root, m_active);
    if (self)
        walkAlone(descriptor, std::move(self));
    else if (descriptor >= 0)
        ::close(descriptor);
    m_permits.releasePair();
}

void Walk::run(BatchTask& task) {
    m_totals[size_t(task.folder->root())] += measure(task.folder, task.names);
}

void Walk::list(const std::shared_ptr<Folder>& folder) {
    std::string batch;
    int count = 0;
    readEntries(
        folder->directory,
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
    m_totals[size_t(folder->root())] += measure(folder, batch);
}

qint64 Walk::measure(const std::shared_ptr<Folder>& folder, std::string_view names) {
    qint64 sum = 0;
    const auto subfolder = [&](const char* name) { add(FolderTask{folder, name, folder->root()}); };
    // Every name in the batch is followed by its NUL, so it can be handed on as it lies.
    for (const char* name = names.data(); name < names.data() + names.size();
         name += std::strlen(name) + 1)
        sum += sizeOf(folder->descriptor(), name, subfolder);
    return sum;
}

// Walks the subtree of an open folder on this thread alone, with one folder open at a time
// (and a second while it opens the next), climbing back through "..". Taken once the folders
// held open for waiting tasks reach the budget, so that a tree deeper than the process has
// descriptors is still measured whole.
void Walk::walkAlone(int descriptor, std::shared_ptr<FolderAncestry> top) {
    struct Level {
        std::shared_ptr<FolderAncestry> folder;
        std::vector<std::string> subfolders;
    };
    const qsizetype root = top->key().root;
    qint64 sum = 0;
    std::vector<Level> line;
    line.push_back({std::move(top), listAlone(descriptor, sum)});
    while (descriptor >= 0) {
        Level& level = line.back();
        if (level.subfolders.empty()) {
            line.pop_back();
            if (line.empty())
                break;
            // A folder moved away meanwhile leaves the rest of its line unmeasured.
            descriptor = climb(descriptor, line.back().folder->key(), m_permits);
            continue;
        }
        const std::string name = std::move(level.subfolders.back());
        level.subfolders.pop_back();
        const int child =
            openWaiting(m_permits, [&] { return ::openat(descriptor, name.c_str(), folderFlags); });
        if (child < 0)
            continue;
        std::shared_ptr<FolderAncestry> self = enter(child, level.folder, root, m_active);
        if (!self) {
            ::close(child);
            continue;
        }
        ::close(descriptor);
        descriptor = child;
        line.push_back({std::move(self), listAlone(descriptor, sum)});
    }
    if (descriptor >= 0)
        ::close(descriptor);
    m_totals[size_t(root)] += sum;
}

// Adds the regular files of an open folder to `sum` and returns the names of its subfolders;
// the folder stays open for the caller.
std::vector<std::string> Walk::listAlone(int descriptor, qint64& sum) {
    std::vector<std::string> subfolders;
    const int listed =
        openWaiting(m_permits, [&] { return ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0); });
    DIR* directory = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!directory) {
        if (listed >= 0)
            ::close(listed);
        return subfolders;
    }
    const auto subfolder = [&](const char* name) { subfolders.emplace_back(name); };
    readEntries(directory, subfolder,
                [&](const char* name) { sum += sizeOf(descriptor, name, subfolder); });
    ::closedir(directory);
    return subfolders;
}

} // namespace

QList<qint64> totals(const QList<QByteArray>& folderPaths) {
    return totals(folderPaths, defaultDescriptorBudget());
}

QList<qint64> totals(const QList<QByteArray>& folderPaths, int descriptorBudget) {
    const auto walk = std::make_shared<Walk>(folderPaths.size(), descriptorBudget);
    for (qsizetype root = 0; root < folderPaths.size(); ++root)
        walk->add(FolderTask{nullptr, folderPaths[root].toStdString(), root});
    walk->drain(true);
    QList<qint64> result;
    result.reserve(folderPaths.size());
    for (qsizetype root = 0; root < folderPaths.size(); ++root)
        result.append(walk->total(root));
    return result;
}

} // namespace SizeWalk
