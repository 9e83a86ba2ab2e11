#include "platform/mount_table.h"
#include "platform/system_calls.h"
#include "platform/trash.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

// The freedesktop.org Trash, entered by descriptor: every Trash folder is reached without
// following a link and must belong to the owner, the .trashinfo is created exclusively to
// reserve a name before anything moves, and the move itself never replaces an entry.
namespace Platform {

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;
constexpr int mostNamesTried = 10000;

struct TrashFolders {
    FileDescriptor files;
    FileDescriptor info;
    quint64 device = 0;
    QByteArray filesPath;
    // The top folder of the volume for its own Trash, against which paths are recorded;
    // empty for the Home Trash, which records absolute paths.
    QByteArray top;
};

using OpenedTrash = std::variant<TrashFolders, RemovalError>;

// A link fails O_DIRECTORY before O_NOFOLLOW is considered; the entry tells which it was.
SystemResult<FileDescriptor> openFolder(int parent, const QByteArray& name) {
    SystemResult<FileDescriptor> folder =
        SystemCalls::openAt(parent, name.constData(), folderFlags);
    if (!folder && folder.error() == ENOTDIR) {
        const SystemResult<ItemStatus> entry = SystemCalls::statusAt(parent, name.constData());
        if (entry && entry->isSymbolicLink())
            return SystemResult<FileDescriptor>::failure(ELOOP);
    }
    return folder;
}

// Made with the owner's file-system identity, so that the folder is the owner's from the
// moment it exists: handing over whatever is found at the name afterwards could hand over a
// folder swapped in meanwhile. The system also judges the making as the owner's.
int makeFolderAs(const TrashOwner& owner, int parent, const QByteArray& name) {
    if (geteuid() == owner.user)
        return SystemCalls::makeFolderAt(parent, name.constData(), 0700);
    const SystemCalls::FileSystemIdentity previous =
        SystemCalls::switchFileSystemIdentity({owner.user, owner.group});
    const int made = SystemCalls::makeFolderAt(parent, name.constData(), 0700);
    SystemCalls::switchFileSystemIdentity(previous);
    return made;
}

SystemResult<FileDescriptor> openOrCreate(int parent, const QByteArray& name,
                                          const TrashOwner& owner) {
    SystemResult<FileDescriptor> folder = openFolder(parent, name);
    if (folder || folder.error() != ENOENT)
        return folder;
    // With administrator rights, folders are made only where the owner could make them, so
    // that a Trash path handed to the helper cannot plant folders anywhere else.
    const SystemResult<ItemStatus> parentStatus = SystemCalls::statusOf(parent);
    if (geteuid() != owner.user && (!parentStatus || parentStatus->owner != owner.user))
        return SystemResult<FileDescriptor>::failure(ENOENT);
    const int made = makeFolderAs(owner, parent, name);
    if (made != 0 && made != EEXIST)
        return SystemResult<FileDescriptor>::failure(made);
    return SystemCalls::openAt(parent, name.constData(), folderFlags);
}

QString whyUnusable(int error) {
    return error == ELOOP ? QStringLiteral("it is reached through a symbolic link")
                          : qt_error_string(error);
}

// Why the open folder cannot hold the owner's Trash, or nothing when it can.
std::optional<QString> ownershipProblem(int folder, const TrashOwner& owner) {
    const SystemResult<ItemStatus> status = SystemCalls::statusOf(folder);
    if (!status)
        return qt_error_string(status.error());
    if (status->owner != owner.user)
        return QStringLiteral("it belongs to another user");
    if (status->mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("it is writable by other users");
    return std::nullopt;
}

// `trash` must be the owner's own folder; its files and info folders are made when missing.
OpenedTrash trashFoldersIn(SystemResult<FileDescriptor> trash, const QByteArray& path,
                           const TrashOwner& owner, const QByteArray& top) {
    const QString where = QFile::decodeName(path);
    if (!trash)
        return RemovalError::unusableTrash(where, whyUnusable(trash.error()));
    if (const std::optional<QString> problem = ownershipProblem(trash->get(), owner))
        return RemovalError::unusableTrash(where, *problem);
    TrashFolders folders;
    folders.top = top;
    folders.filesPath = path + "/files";
    for (auto [name, descriptor] : {std::pair{"files", &folders.files}, {"info", &folders.info}}) {
        SystemResult<FileDescriptor> inside = openOrCreate(trash->get(), name, owner);
        if (!inside)
            return RemovalError::unusableTrash(where, whyUnusable(inside.error()));
        if (const std::optional<QString> problem = ownershipProblem(inside->get(), owner))
            return RemovalError::unusableTrash(where, *problem);
        *descriptor = std::move(inside.value());
    }
    const SystemResult<ItemStatus> files = SystemCalls::statusOf(folders.files.get());
    if (!files)
        return RemovalError::unusableTrash(where, qt_error_string(files.error()));
    folders.device = files->identity.device;
    return folders;
}

OpenedTrash homeTrash(const TrashOwner& owner) {
    // A Home folder whose name has no exact spelling on disk leaves no path to walk, and an
    // empty one would start the walk, and the folders it makes, at the root.
    if (!owner.homeTrash.startsWith('/'))
        return RemovalError::unusableTrash(
            QStringLiteral("~/.local/share/Trash"),
            QStringLiteral("the Home folder's name cannot be written exactly on disk"));
    SystemResult<FileDescriptor> folder = SystemCalls::openAt(AT_FDCWD, "/", folderFlags);
    for (const QByteArray& component : owner.homeTrash.split('/')) {
        if (folder && !component.isEmpty())
            folder = openOrCreate(folder->get(), component, owner);
    }
    return trashFoldersIn(std::move(folder), owner.homeTrash, owner, {});
}

// $top/.Trash/$uid when the administrator made .Trash a sticky folder, else $top/.Trash-$uid.
OpenedTrash volumeTrash(const QByteArray& top, const TrashOwner& owner) {
    const SystemResult<FileDescriptor> topFolder = SystemCalls::openFolderNoFollow(top);
    if (!topFolder)
        return RemovalError::unusableTrash(QFile::decodeName(top), whyUnusable(topFolder.error()));
    const QByteArray user = QByteArray::number(owner.user);
    const SystemResult<FileDescriptor> shared = openFolder(topFolder->get(), ".Trash");
    const SystemResult<ItemStatus> sharedStatus =
        shared ? SystemCalls::statusOf(shared->get())
               : SystemResult<ItemStatus>::failure(shared.error());
    const QByteArray slash = top.endsWith('/') ? top : top + '/';
    if (sharedStatus && (sharedStatus->mode & S_ISVTX)) {
        OpenedTrash opened = trashFoldersIn(openOrCreate(shared->get(), user, owner),
                                            slash + ".Trash/" + user, owner, top);
        if (std::holds_alternative<TrashFolders>(opened))
            return opened;
    }
    return trashFoldersIn(openOrCreate(topFolder->get(), ".Trash-" + user, owner),
                          slash + ".Trash-" + user, owner, top);
}

OpenedTrash trashFor(const QByteArray& path, const ItemStatus& item, const TrashOwner& owner) {
    const std::optional<QByteArrayList> mounts = MountTable::mountPoints();
    if (!mounts)
        return RemovalError{EIO, QStringLiteral("The mount table cannot be read")};
    OpenedTrash home = homeTrash(owner);
    const auto* folders = std::get_if<TrashFolders>(&home);
    const QByteArray top = MountTable::mountPointHolding(*mounts, path);
    if ((folders && folders->device == item.identity.device) ||
        (!folders && top == MountTable::mountPointHolding(*mounts, owner.homeTrash)))
        return home;
    return volumeTrash(top, owner);
}

QByteArray trashInfo(const QByteArray& path, const QByteArray& top, const QDateTime& date) {
    QByteArray recorded = path;
    if (!top.isEmpty())
        recorded = path.mid(top.endsWith('/') ? top.size() : top.size() + 1);
    return "[Trash Info]\nPath=" + recorded.toPercentEncoding("/") +
           "\nDeletionDate=" + date.toString(u"yyyy-MM-ddTHH:mm:ss").toLatin1() + '\n';
}

QByteArray candidateName(const QByteArray& name, int attempt) {
    return attempt == 1 ? name : name + '.' + QByteArray::number(attempt);
}

// A rename moves whatever is at the name at that moment, so what arrived is checked, and an
// entry that is not the item goes back where it was with its .trashinfo removed. Only when
// its place has been taken meanwhile does it stay, recorded, in the Trash.
std::optional<RemovalError> checkedMove(const TrashFolders& trash, int folder,
                                        const QByteArray& name, const QByteArray& candidate,
                                        const ItemStatus& item, QByteArray* trashedAs) {
    const SystemResult<ItemStatus> moved =
        SystemCalls::statusAt(trash.files.get(), candidate.constData());
    if (moved && moved->identity == item.identity) {
        if (trashedAs)
            *trashedAs = trash.filesPath + '/' + candidate;
        return std::nullopt;
    }
    const QByteArray infoName = candidate + ".trashinfo";
    if (SystemCalls::renameWithoutReplacing(trash.files.get(), candidate.constData(), folder,
                                            name.constData()) == 0) {
        SystemCalls::unlinkAt(trash.info.get(), infoName.constData(), 0);
        return RemovalError::changedMeanwhile();
    }
    return RemovalError{ESTALE, QStringLiteral("changed while it was being removed; what took "
                                               "its place is in the Trash as %1")
                                    .arg(QFile::decodeName(candidate))};
}

// Reserves a name with its .trashinfo, then moves the item under that name; a name taken in
// either folder (an orphaned entry in files included) moves on to the next one.
std::optional<RemovalError> moveInto(const TrashFolders& trash, int folder, const QByteArray& name,
                                     const QByteArray& path, const ItemStatus& item,
                                     const TrashOwner& owner, const QDateTime& date,
                                     QByteArray* trashedAs) {
    const QByteArray info = trashInfo(path, trash.top, date);
    for (int attempt = 1; attempt <= mostNamesTried; ++attempt) {
        const QByteArray candidate = candidateName(name, attempt);
        const QByteArray infoName = candidate + ".trashinfo";
        SystemResult<FileDescriptor> infoFile = SystemCalls::openAt(
            trash.info.get(), infoName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (!infoFile && infoFile.error() == EEXIST)
            continue;
        if (!infoFile)
            return RemovalError::fromErrno(infoFile.error());
        int error = SystemCalls::writeAll(infoFile->get(), info);
        if (error == 0 && geteuid() != owner.user)
            error = SystemCalls::changeOwner(infoFile->get(), owner.user, owner.group);
        if (error == 0)
            error = SystemCalls::renameWithoutReplacing(folder, name.constData(), trash.files.get(),
                                                        candidate.constData());
        if (error == 0)
            return checkedMove(trash, folder, name, candidate, item, trashedAs);
        SystemCalls::unlinkAt(trash.info.get(), infoName.constData(), 0);
        if (error != EEXIST)
            return RemovalError::fromErrno(error);
    }
    return RemovalError::fromErrno(EEXIST);
}

} // namespace

TrashOwner trashOfCurrentUser(const QString& home, bool honoursDataHome) {
    const QByteArray dataHome = honoursDataHome ? qgetenv("XDG_DATA_HOME") : QByteArray();
    if (dataHome.startsWith('/'))
        return {dataHome + "/Trash", getuid(), getgid()};
    const std::optional<QByteArray> encodedHome = SystemCalls::encodedPath(home);
    return {encodedHome ? *encodedHome + "/.local/share/Trash" : QByteArray(), getuid(), getgid()};
}

std::optional<RemovalError> moveToTrash(int folder, const QByteArray& name, const QByteArray& path,
                                        const ItemStatus& item, const TrashOwner& owner,
                                        const QDateTime& deletionDate, QByteArray* trashedAs) {
    const OpenedTrash trash = trashFor(path, item, owner);
    if (const auto* error = std::get_if<RemovalError>(&trash))
        return *error;
    const TrashFolders& folders = std::get<TrashFolders>(trash);
    if (folders.device != item.identity.device)
        return RemovalError{EXDEV, QStringLiteral("The Trash is on another volume")};
    return moveInto(folders, folder, name, path, item, owner, deletionDate, trashedAs);
}

} // namespace Platform
