#include "platform/parallel_deletion.h"

#include "base/task_stack.h"
#include "platform/descriptor_permits.h"
#include "platform/permanent_deletion.h"
#include "platform/system_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>

namespace Platform {

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;

class Deletion;

// A folder of the item held open while tasks on other threads delete its subfolders. When
// the last of them is done it is empty, and it is removed from the folder above, which stays
// open for as long as this one lives.
struct OpenFolder {
    Deletion& deletion;
    std::shared_ptr<OpenFolder> parent; // none for the item itself
    int above;                          // the descriptor of the folder it lies in
    QByteArray name;
    ItemStatus status;
    FileDescriptor descriptor;

    OpenFolder(Deletion& owner, std::shared_ptr<OpenFolder> up, int upDescriptor,
               QByteArray ownName, const ItemStatus& own, FileDescriptor open)
        : deletion(owner), parent(std::move(up)), above(upDescriptor), name(std::move(ownName)),
          status(own), descriptor(std::move(open)) {}
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder();
};

// A subfolder to delete, as the listing of its open parent showed it.
struct Subtree {
    std::shared_ptr<OpenFolder> parent; // none for the item itself
    QByteArray name;
    ItemStatus vetted;
};

class Deletion {
public:
    Deletion(int top, int descriptorBudget) : m_top(top), m_permits(descriptorBudget) {}

    std::optional<RemovalError> run(const QByteArray& name, const ItemStatus& vetted);
    void removeEmptied(int above, const QByteArray& name);

private:
    void remove(Subtree& subtree);
    bool removeShared(Subtree& subtree);
    void removeEntry(const std::shared_ptr<OpenFolder>& folder, const QByteArray& name);
    void note(int error) { note(RemovalError::fromErrno(error)); }
    void note(const RemovalError& error);

    const int m_top;
    DescriptorPermits m_permits;
    std::shared_ptr<TaskStack<Subtree>> m_tasks;
    std::mutex m_mutex;
    std::optional<RemovalError> m_error;
};

OpenFolder::~OpenFolder() {
    descriptor.reset();
    deletion.removeEmptied(above, name);
}

std::optional<RemovalError> Deletion::run(const QByteArray& name, const ItemStatus& vetted) {
    m_tasks = std::make_shared<TaskStack<Subtree>>([this](Subtree& subtree) { remove(subtree); });
    m_tasks->add(Subtree{nullptr, name, vetted});
    m_tasks->finish();
    return m_error;
}

void Deletion::note(const RemovalError& error) {
    const std::lock_guard lock(m_mutex);
    if (!m_error)
        m_error = error;
}

// While descriptors can be spared, the subfolder is held open for the tasks of its own
// subfolders; beyond them it is deleted here alone, in two descriptors whatever its depth.
void Deletion::remove(Subtree& subtree) {
    if (removeShared(subtree))
        return;
    const int above = subtree.parent ? subtree.parent->descriptor.get() : m_top;
    m_permits.takePair();
    const std::optional<RemovalError> error = deleteTreeAlone(above, subtree.name, subtree.vetted);
    m_permits.releasePair();
    if (error)
        note(*error);
}

bool isShortage(int error) {
    return error == EMFILE || error == ENFILE;
}

// False when no descriptor could be spared and the subtree is left to a walk alone.
bool Deletion::removeShared(Subtree& subtree) {
    if (!m_permits.tryTakeShared())
        return false;
    const int above = subtree.parent ? subtree.parent->descriptor.get() : m_top;
    SystemResult<FileDescriptor> opened =
        SystemCalls::openAt(above, subtree.name.constData(), folderFlags);
    if (!opened) {
        m_permits.releaseShared();
        if (isShortage(opened.error())) {
            m_permits.shareNoMore();
            return false;
        }
        if (opened.error() != ENOENT)
            note(opened.error());
        return true;
    }
    const auto giveBack = [&](const RemovalError& error) {
        opened->reset();
        m_permits.releaseShared();
        note(error);
        return true;
    };
    // Whatever was swapped in since the listing showed a folder here is left alone.
    const SystemResult<ItemStatus> status = SystemCalls::statusOf(opened->get());
    if (!status)
        return giveBack(RemovalError::fromErrno(status.error()));
    if (status->identity != subtree.vetted.identity)
        return giveBack(RemovalError::changedMeanwhile());
    const SystemResult<QByteArrayList> names = SystemCalls::namesIn(opened->get());
    if (!names)
        return giveBack(RemovalError::fromErrno(names.error()));
    const auto folder = std::make_shared<OpenFolder>(*this, std::move(subtree.parent), above,
                                                     subtree.name, *status, std::move(*opened));
    for (const QByteArray& name : *names)
        removeEntry(folder, name);
    return true;
}

void Deletion::removeEntry(const std::shared_ptr<OpenFolder>& folder, const QByteArray& name) {
    const int descriptor = folder->descriptor.get();
    const SystemResult<ItemStatus> status = SystemCalls::statusAt(descriptor, name.constData());
    if (!status) {
        if (status.error() != ENOENT)
            note(status.error());
        return;
    }
    if (!status->isDirectory()) {
        const int error = SystemCalls::unlinkAt(descriptor, name.constData(), 0);
        if (error != 0 && error != ENOENT)
            note(error);
        return;
    }
    const FileIdentity& here = folder->status.identity;
    if (status->isMountRoot || status->identity.mount != here.mount ||
        status->identity.device != here.device) {
        note(RemovalError::mountedFileSystem());
        return;
    }
    m_tasks->add(Subtree{folder, name, *status});
}

// The folder's descriptor is closed before its permit is given back, so the budget is never
// passed.
void Deletion::removeEmptied(int above, const QByteArray& name) {
    m_permits.releaseShared();
    const int error = SystemCalls::unlinkAt(above, name.constData(), AT_REMOVEDIR);
    if (error != 0 && error != ENOENT)
        note(error);
}

} // namespace

std::optional<RemovalError> deleteTree(int folder, const QByteArray& name,
                                       const ItemStatus& vetted) {
    return Deletion(folder, DescriptorPermits::processShare()).run(name, vetted);
}

} // namespace Platform
