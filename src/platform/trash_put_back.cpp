/*
 * Returns a trashed item to its original place and finds a trashed item by its file identity. A
 * put-back first checks who owns the Trash and whether the entry is the expected file, then opens
 * the destination folder and renames the entry twice: into a private staging folder and from there
 * to its original name. Both renames refuse to replace anything, and they work on open folder
 * descriptors, so a path swapped during the work cannot redirect them. The .trashinfo is removed
 * last, and only after success.
 */
#include "platform/trash_put_back.h"

#include "platform/system_calls.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr int mostStagingNames = 100;

RemovalError notInTrash() {
    return {ENOENT, QStringLiteral("is no longer in the Trash")};
}

RemovalError notTheOneMoved() {
    return {ESTALE, QStringLiteral("the item in the Trash is not the one moved there")};
}

RemovalError alreadyExists() {
    return {EEXIST, QStringLiteral("already exists")};
}

// ENOTDIR counts as a missing folder because something other than a folder now stands on the way.
// run() also borrows the reason for a Trash it cannot open, after handling ENOENT and ENOTDIR
// itself.
RemovalError walkError(int error) {
    if (error == ELOOP)
        return {ELOOP, QStringLiteral("a folder on its path is a symbolic link")};
    if (error == ENOENT || error == ENOTDIR)
        return {ENOENT, QStringLiteral("the folder it was in no longer exists")};
    return RemovalError::fromErrno(error);
}

// The lower bound of 1 keeps the slash for items directly below the root: "/a" gives "/", while
// "/home/u/a" gives "/home/u".
QByteArray parentOf(const QByteArray& path) {
    return path.left(std::max<qsizetype>(path.lastIndexOf('/'), 1));
}

// The Trash folder holding `filesFolder`, which must be the owner's.
SystemResult<FileDescriptor> ownersTrash(const QByteArray& trashPath, uid_t owner) {
    SystemResult<FileDescriptor> trash = SystemCalls::openFolderNoFollow(trashPath);
    // The owner is read from the open descriptor, so the folder that was checked is the very one
    // returned. EPERM is how run() learns that the Trash belongs to somebody else.
    const SystemResult<ItemStatus> status = trash
                                                ? SystemCalls::statusOf(trash->get())
                                                : SystemResult<ItemStatus>::failure(trash.error());
    if (!status)
        return SystemResult<FileDescriptor>::failure(status.error());
    if (status->owner != owner)
        return SystemResult<FileDescriptor>::failure(EPERM);
    return trash;
}

// A folder of the Trash that only this process's user may change, for the entry to wait in
// while it is checked: an entry in the owner's own files folder can be swapped at any time.
struct Staging {
    FileDescriptor folder;
    QByteArray name;
};

// Makes and opens a fresh staging folder in the Trash. A name already taken, for instance by a
// folder that still holds an entry from an earlier failure, is left alone and the next number is
// tried.
SystemResult<Staging> makeStaging(int trash) {
    for (int attempt = 1; attempt <= mostStagingNames; ++attempt) {
        const QByteArray name = ".ornivex-put-back-" + QByteArray::number(::getpid()) + '-' +
                                QByteArray::number(attempt);
        const int made = SystemCalls::makeFolderAt(trash, name.constData(), 0700);
        if (made == EEXIST)
            continue;
        if (made != 0)
            return SystemResult<Staging>::failure(made);
        SystemResult<FileDescriptor> folder =
            SystemCalls::openAt(trash, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        const SystemResult<ItemStatus> status =
            folder ? SystemCalls::statusOf(folder->get())
                   : SystemResult<ItemStatus>::failure(folder.error());
        // Between making and opening, the name could have come to mean another folder. Only one
        // owned by the effective user and closed to group and others (no bit of 077 set) keeps the
        // entry out of reach during the check.
        if (!status || status->owner != ::geteuid() || (status->mode & 077))
            return SystemResult<Staging>::failure(status ? EPERM : status.error());
        return Staging{std::move(*folder), name};
    }
    return SystemResult<Staging>::failure(EEXIST);
}

// The added slash makes the comparison stop at a whole folder name: with "/home/u" as base,
// "/home/u/docs" may be made but "/home/user2" may not. A parent equal to the base, or outside it,
// must already exist.
SystemResult<FileDescriptor> originalFolder(const PutBackRequest& request) {
    const QByteArray folder = parentOf(request.original);
    const QByteArray& base = request.mayMakeFoldersBelow;
    if (!base.isEmpty() && folder.startsWith(base.endsWith('/') ? base : base + '/'))
        return SystemCalls::openOrMakeFolderNoFollow(folder, base, 0777);
    return SystemCalls::openFolderNoFollow(folder);
}

// Asked twice for each put-back: in run() before anything moves, and in moveOut() once the entry
// is in the staging folder.
bool isExpected(const ItemStatus& status, const PutBackRequest& request) {
    return status.identity == request.identity &&
           !(request.refusesOwnersItems && status.owner == request.trashOwner);
}

// Carries one request through its steps. It keeps only a reference, so the request must outlive
// the object.
class PutBack {
public:
    explicit PutBack(const PutBackRequest& request) : m_request(request) {}

    std::optional<RemovalError> run();

private:
    std::optional<RemovalError> moveOut(int files, const QByteArray& name, int trash);
    void removeInfo(const QByteArray& trashPath, const QByteArray& name);

    const PutBackRequest& m_request;
};

std::optional<RemovalError> PutBack::run() {
    const QByteArray filesPath = parentOf(m_request.entry);
    if (!filesPath.endsWith("/files"))
        return RemovalError{EINVAL, QStringLiteral("is not recorded as an entry of a Trash")};
    // Drops the six characters of "/files"; sizeof also counts the terminating zero, hence the
    // minus one. An entry "/t/files/a.2" gives the Trash "/t".
    const QByteArray trashPath = filesPath.chopped(int(sizeof "/files") - 1);
    const SystemResult<FileDescriptor> trash = ownersTrash(trashPath, m_request.trashOwner);
    if (!trash && trash.error() == EPERM)
        return RemovalError::unusableTrash(QFile::decodeName(trashPath),
                                           QStringLiteral("it belongs to another user"));
    if (!trash)
        return trash.error() == ENOENT || trash.error() == ENOTDIR
                   ? notInTrash()
                   : RemovalError::unusableTrash(QFile::decodeName(trashPath),
                                                 walkError(trash.error()).reason);
    const SystemResult<SystemCalls::ItemInFolder> place =
        SystemCalls::openParentNoFollow(m_request.entry);
    if (!place)
        return place.error() == ENOENT ? notInTrash() : walkError(place.error());
    const SystemResult<ItemStatus> entry =
        SystemCalls::statusAt(place->folder.get(), place->name.constData());
    if (!entry)
        return entry.error() == ENOENT ? notInTrash() : RemovalError::fromErrno(entry.error());
    if (!isExpected(*entry, m_request))
        return notTheOneMoved();
    const std::optional<RemovalError> error =
        moveOut(place->folder.get(), place->name, trash->get());
    // A failed put-back keeps the .trashinfo, so that the entry still in the Trash remains
    // described by its record.
    if (!error)
        removeInfo(trashPath, place->name);
    return error;
}

// Everything that can fail without touching the entry comes first: opening the destination,
// looking for an occupant and making the staging folder. From the first rename on, each exit must
// pass through finish(), which undoes the move if needed and clears the staging folder.
std::optional<RemovalError> PutBack::moveOut(int files, const QByteArray& name, int trash) {
    const SystemResult<FileDescriptor> folder = originalFolder(m_request);
    if (!folder)
        return walkError(folder.error());
    const QByteArray original = m_request.original.mid(m_request.original.lastIndexOf('/') + 1);
    const SystemResult<ItemStatus> occupant =
        SystemCalls::statusAt(folder->get(), original.constData());
    // Spares the entry a needless trip when the name is plainly taken. The answer may be outdated
    // by the time of the last rename, which therefore refuses to replace as well.
    if (occupant)
        return alreadyExists();
    if (occupant.error() != ENOENT)
        return RemovalError::fromErrno(occupant.error());
    SystemResult<Staging> staging = makeStaging(trash);
    if (!staging)
        return RemovalError::fromErrno(staging.error());
    const int staged = staging->folder.get();
    // After a failure the entry goes back to its name in the Trash; should that name have been
    // taken meanwhile, it waits in the private folder, and the reason says where.
    const auto finish = [&](std::optional<RemovalError> error) -> std::optional<RemovalError> {
        const int back = error ? SystemCalls::renameWithoutReplacing(staged, name.constData(),
                                                                     files, name.constData())
                               : 0;
        // ENOENT means that nothing was waiting to go back, as when the first rename failed. After
        // any other failure the staging folder must stay, since it still holds the entry.
        if (back != 0 && back != ENOENT)
            return RemovalError{error->code,
                                QStringLiteral("%1; it waits in %2 of the Trash")
                                    .arg(error->reason, QFile::decodeName(staging->name))};
        // AT_REMOVEDIR removes only an empty folder, so this call cannot delete an entry.
        SystemCalls::unlinkAt(trash, staging->name.constData(), AT_REMOVEDIR);
        return error;
    };
    if (const int error =
            SystemCalls::renameWithoutReplacing(files, name.constData(), staged, name.constData()))
        return finish(error == ENOENT ? notInTrash() : RemovalError::fromErrno(error));
    const SystemResult<ItemStatus> waiting = SystemCalls::statusAt(staged, name.constData());
    // The name in the files folder may have been given to another file since run() looked at it.
    // Only this second check, made where the owner can no longer swap the entry, decides what may
    // leave the Trash.
    if (!waiting || !isExpected(*waiting, m_request))
        return finish(notTheOneMoved());
    const int moved = SystemCalls::renameWithoutReplacing(staged, name.constData(), folder->get(),
                                                          original.constData());
    if (moved == EEXIST)
        return finish(alreadyExists());
    return finish(moved == 0 ? std::nullopt : std::optional(RemovalError::fromErrno(moved)));
}

// The record bears the name the entry had in the Trash, not the original one: "a.2" has
// "a.2.trashinfo". A failure here goes unreported because the item is already back.
void PutBack::removeInfo(const QByteArray& trashPath, const QByteArray& name) {
    const SystemResult<FileDescriptor> info = SystemCalls::openFolderNoFollow(trashPath + "/info");
    if (info)
        SystemCalls::unlinkAt(info->get(), (name + ".trashinfo").constData(), 0);
}

} // namespace

std::optional<RemovalError> putBackFromTrash(const PutBackRequest& request) {
    return PutBack(request).run();
}

// An unreadable Trash and one without the item both give nothing. An entry whose status cannot be
// read is passed over, so that one vanishing during the search does not end it.
std::optional<QByteArray> findInTrash(const QByteArray& trash, const FileIdentity& identity) {
    const QByteArray filesPath = trash + "/files";
    const SystemResult<FileDescriptor> files = SystemCalls::openFolderNoFollow(filesPath);
    const SystemResult<QByteArrayList> names =
        files ? SystemCalls::namesIn(files->get())
              : SystemResult<QByteArrayList>::failure(files.error());
    if (!names)
        return std::nullopt;
    for (const QByteArray& name : *names) {
        const SystemResult<ItemStatus> status =
            SystemCalls::statusAt(files->get(), name.constData());
        if (status && status->identity == identity)
            return filesPath + '/' + name;
    }
    return std::nullopt;
}

} // namespace Platform
