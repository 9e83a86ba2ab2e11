#include "scan/size_walk.h"

#include "scan/file_status.h"
#include "scan/parallel.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>
#include <vector>

namespace SizeWalk {

namespace {

// Names measured by one task: large enough to make handing out worthwhile, small enough that
// a folder of many thousand files is shared among all threads.
constexpr int batchSize = 512;

// The folders above the one being walked, by identity.
struct Ancestry {
    dev_t device;
    ino_t inode;
    std::shared_ptr<const Ancestry> parent;

    bool contains(dev_t otherDevice, ino_t otherInode) const {
        for (const Ancestry* node = this; node; node = node->parent.get()) {
            if (node->device == otherDevice && node->inode == otherInode)
                return true;
        }
        return false;
    }
};

// An open folder, closed when the last task that needs it is done.
struct Folder {
    DIR* directory;
    qsizetype root;
    std::shared_ptr<const Ancestry> ancestry;

    Folder(DIR* open, qsizetype rootIndex, std::shared_ptr<const Ancestry> self)
        : directory(open), root(rootIndex), ancestry(std::move(self)) {}
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() { ::closedir(directory); }

    int descriptor() const { return ::dirfd(directory); }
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
    explicit Walk(qsizetype roots) : m_totals(size_t(roots)) {}

    void add(Task task);
    // Runs tasks until none is left; the caller also waits for those that helpers still run.
    void drain(bool isCaller);
    qint64 total(qsizetype root) const { return m_totals[size_t(root)].load(); }

private:
    void run(FolderTask& task);
    void run(BatchTask& task);
    void list(const std::shared_ptr<Folder>& folder);
    qint64 measure(const std::shared_ptr<Folder>& folder, std::string_view names);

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
    QThreadPool& pool = Parallel::helpers();
    if (m_helpers < pool.maxThreadCount() && qsizetype(m_stack.size()) > m_helpers) {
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
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    const int descriptor = task.parent
                               ? ::openat(task.parent->descriptor(), task.name.c_str(), flags)
                               : ::open(task.name.c_str(), flags);
    std::shared_ptr<const Ancestry> above = task.parent ? task.parent->ancestry : nullptr;
    task.parent.reset();
    if (descriptor < 0)
        return;
    struct stat status {};
    DIR* directory = nullptr;
    if (::fstat(descriptor, &status) != 0 ||
        (above && above->contains(status.st_dev, status.st_ino)) ||
        !(directory = ::fdopendir(descriptor))) {
        ::close(descriptor);
        return;
    }
    auto self =
        std::make_shared<const Ancestry>(Ancestry{status.st_dev, status.st_ino, std::move(above)});
    list(std::make_shared<Folder>(directory, task.root, std::move(self)));
}

void Walk::run(BatchTask& task) {
    m_totals[size_t(task.folder->root)] += measure(task.folder, task.names);
}

void Walk::list(const std::shared_ptr<Folder>& folder) {
    std::string batch;
    int count = 0;
    while (const dirent* entry = ::readdir(folder->directory)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (entry->d_type == DT_DIR) {
            add(FolderTask{folder, std::string(name), folder->root});
        } else if (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) {
            batch.append(name).push_back('\0');
            if (++count == batchSize) {
                add(BatchTask{folder, std::exchange(batch, {})});
                count = 0;
            }
        }
        // Links, devices, pipes and sockets occupy nothing that is counted.
    }
    m_totals[size_t(folder->root)] += measure(folder, batch);
}

qint64 Walk::measure(const std::shared_ptr<Folder>& folder, std::string_view names) {
    qint64 sum = 0;
    // Every name in the batch is followed by its NUL, so it can be handed on as it lies.
    for (const char* name = names.data(); name < names.data() + names.size();
         name += std::strlen(name) + 1) {
        const std::optional<struct statx> status = FileStatus::of(folder->descriptor(), name);
        if (!status)
            continue;
        if (FileStatus::isDirectory(*status))
            add(FolderTask{folder, name, folder->root});
        else
            sum += FileStatus::allocatedSize(*status);
    }
    return sum;
}

} // namespace

QList<qint64> totals(const QList<QByteArray>& folderPaths) {
    const auto walk = std::make_shared<Walk>(folderPaths.size());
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
