#include "platform/permanent_deletion.h"

#include "platform/descriptor_walk.h"
#include "platform/parallel_deletion.h"
#include "platform/system_calls.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>

namespace Platform {

namespace {

// A folder on the way down: the name it was entered by and the names still to delete in it.
struct Pending {
    QByteArray name;
    QByteArrayList names;
};

class TreeDeletion {
public:
    explicit TreeDeletion(int top) : m_walk(top) {}

    std::optional<RemovalError> run(const QByteArray& name, const ItemStatus& vetted);

private:
    bool enter(const QByteArray& name, const ItemStatus& expected);
    void deleteEntry(const QByteArray& name);
    bool leave();
    void note(int error) { note(RemovalError::fromErrno(error)); }
    void note(const RemovalError& error) {
        if (!m_error)
            m_error = error;
    }

    DescriptorWalk<Pending> m_walk;
    std::optional<RemovalError> m_error;
};

std::optional<RemovalError> TreeDeletion::run(const QByteArray& name, const ItemStatus& vetted) {
    if (!enter(name, vetted))
        return m_error;
    while (!m_walk.isAtTop()) {
        QByteArrayList& names = m_walk.deepest().payload.names;
        if (names.isEmpty()) {
            if (!leave())
                break;
            continue;
        }
        deleteEntry(names.takeLast());
    }
    return m_error;
}

// Opens the folder and takes its listing, checking on the descriptor that it is the folder
// examined a moment ago and not something swapped in since.
bool TreeDeletion::enter(const QByteArray& name, const ItemStatus& expected) {
    SystemResult<DescriptorWalk<Pending>::Opened> opened = m_walk.open(name.constData());
    if (!opened) {
        if (opened.error() != ENOENT)
            note(opened.error());
        return false;
    }
    if (opened->status.identity != expected.identity) {
        note(RemovalError::changedMeanwhile());
        return false;
    }
    SystemResult<QByteArrayList> names = SystemCalls::namesIn(opened->folder.get());
    if (!names) {
        note(names.error());
        return false;
    }
    m_walk.enter(std::move(*opened), {name, std::move(*names)});
    return true;
}

void TreeDeletion::deleteEntry(const QByteArray& name) {
    const ItemStatus& folder = m_walk.deepest().status;
    const SystemResult<ItemStatus> status =
        SystemCalls::statusAt(m_walk.current(), name.constData());
    if (!status) {
        if (status.error() != ENOENT)
            note(status.error());
        return;
    }
    if (!status->isDirectory()) {
        const int error = SystemCalls::unlinkAt(m_walk.current(), name.constData(), 0);
        if (error != 0 && error != ENOENT)
            note(error);
        return;
    }
    if (status->isMountRoot || status->identity.mount != folder.identity.mount ||
        status->identity.device != folder.identity.device) {
        note(RemovalError::mountedFileSystem());
        return;
    }
    enter(name, *status);
}

// Back up one level through "..", which must be the folder we came down from: had someone
// moved the tree meanwhile, ".." would lead elsewhere, and the deletion stops.
bool TreeDeletion::leave() {
    const DescriptorWalk<Pending>::Left left = m_walk.leave();
    if (left.climb == Climb::movedMeanwhile) {
        note(RemovalError::changedMeanwhile());
        return false;
    }
    if (left.climb == Climb::failed) {
        note(left.error);
        return false;
    }
    const int error =
        SystemCalls::unlinkAt(m_walk.current(), left.payload.name.constData(), AT_REMOVEDIR);
    if (error != 0 && error != ENOENT)
        note(error);
    return true;
}

std::optional<RemovalError> unlinked(int folder, const QByteArray& name) {
    const int error = SystemCalls::unlinkAt(folder, name.constData(), 0);
    if (error != 0 && error != ENOENT)
        return RemovalError::fromErrno(error);
    return std::nullopt;
}

// Renames `name` to a fresh hidden name in the same folder: that name, an empty one (errno
// set) when the rename failed, or nothing when there was nothing to rename.
std::optional<QByteArray> setAside(int folder, const QByteArray& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray aside =
            ".ornivex-removing-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        const int error = SystemCalls::renameWithoutReplacing(folder, name.constData(), folder,
                                                              aside.constData());
        if (error == 0)
            return aside;
        if (error == ENOENT)
            return std::nullopt;
        if (error != EEXIST) {
            errno = error;
            return QByteArray();
        }
    }
    errno = EEXIST;
    return QByteArray();
}

} // namespace

std::optional<RemovalError> deleteTreeAlone(int folder, const QByteArray& name,
                                            const ItemStatus& vetted) {
    return TreeDeletion(folder).run(name, vetted);
}

// Unlinking by name deletes whatever is at the name at that moment. The item is first renamed
// to a name of its own in the same folder, which moves the entry itself; what arrived there
// is checked to be the item before anything is deleted, and goes back to its name otherwise,
// or when the deletion stops part-way, so that nothing but the item is ever deleted and a
// half-deleted item keeps its name.
std::optional<RemovalError> deletePermanently(int folder, const QByteArray& name,
                                              const ItemStatus& vetted) {
    const std::optional<QByteArray> aside = setAside(folder, name);
    if (!aside)
        return std::nullopt; // already gone
    if (aside->isEmpty())
        return RemovalError::fromErrno(errno);
    const SystemResult<ItemStatus> moved = SystemCalls::statusAt(folder, aside->constData());
    std::optional<RemovalError> error;
    if (!moved || moved->identity != vetted.identity)
        error = RemovalError::changedMeanwhile();
    else if (!moved->isDirectory())
        error = unlinked(folder, *aside);
    else
        error = deleteTree(folder, *aside, *moved);
    if (!error)
        return std::nullopt;
    if (SystemCalls::renameWithoutReplacing(folder, aside->constData(), folder, name.constData()) !=
            0 &&
        SystemCalls::statusAt(folder, aside->constData()))
        return RemovalError{error->code, QStringLiteral("%1; what was left of it is named %2")
                                             .arg(error->reason, QFile::decodeName(*aside))};
    return error;
}

} // namespace Platform
