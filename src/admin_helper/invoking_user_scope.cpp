#include "invoking_user_scope.h"

#include "base/file_path.h"
#include "platform/path_trust.h"
#include "platform/path_walk.h"
#include "platform/removal_error.h"
#include "platform/system_calls.h"

#include <fcntl.h>

namespace {

// What a path leads to, links followed as the user's own programs would follow them.
std::optional<ItemStatus> followed(const QString& path) {
    const std::optional<QByteArray> encoded = SystemCalls::encodedPath(path);
    if (!encoded || !encoded->startsWith('/'))
        return std::nullopt;
    const SystemResult<ItemStatus> status =
        SystemCalls::statusFollowingLinks(AT_FDCWD, encoded->constData());
    return status ? std::optional(*status) : std::nullopt;
}

bool isInside(const QString& path, const QString& folder) {
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// Homes of other users that are theirs: a system account whose "home" is a folder of root's
// (/, /bin, /usr/sbin) marks no place of its own.
QList<FileIdentity> foreignHomes(uid_t user) {
    QList<FileIdentity> homes;
    for (const Platform::UserHome& entry : Platform::homesOfAllUsers()) {
        if (entry.user == user || entry.home == u"/")
            continue;
        const std::optional<ItemStatus> status = followed(entry.home);
        if (status && status->isDirectory() && status->owner == entry.user)
            homes.append(status->identity);
    }
    return homes;
}

std::optional<QString> treeProblem(const QString& folder, uid_t user) {
    const std::optional<QByteArray> encoded = SystemCalls::encodedPath(folder);
    if (!encoded)
        return QStringLiteral("%1 names no folder exactly").arg(folder);
    return Platform::replaceableByOthers(*encoded,
                                         {.owner = user, .acceptsStickyRootFolders = true});
}

std::optional<QString> requestProblem(const AdministratorRemovalProtocol::Request& request,
                                      uid_t user) {
    const QString home = FilePath(request.home).standardised().path();
    const QString root = FilePath(request.root).standardised().path();
    if (root == u"/") {
        const std::optional<QString> recorded = Platform::homeOfUser(user);
        const std::optional<ItemStatus> given = followed(home);
        const std::optional<ItemStatus> own = recorded ? followed(*recorded) : std::nullopt;
        if (!given || !own || given->identity != own->identity)
            return QStringLiteral("%1 is not the Home folder of the user who asked").arg(home);
    } else {
        for (const QString& folder : {root, home}) {
            if (const std::optional<QString> problem = treeProblem(folder, user))
                return QStringLiteral("The folder %1 is not the asking user's alone: %2")
                    .arg(folder, *problem);
        }
    }
    if (!isInside(FilePath(request.trash).standardised().path(), home))
        return RemovalError::unusableTrash(
                   request.trash, QStringLiteral("it is not inside the Home folder %1").arg(home))
            .reason;
    return std::nullopt;
}

} // namespace

std::variant<InvokingUserScope, QString>
InvokingUserScope::of(const AdministratorRemovalProtocol::Request& request,
                      const Platform::UserIds& user) {
    if (const std::optional<QString> problem = requestProblem(request, user.user))
        return *problem;
    InvokingUserScope scope;
    scope.m_foreignHomes = foreignHomes(user.user);
    return scope;
}

// Walks the path from "/" without following links, as the removal will, and looks at the
// identity of every folder on the way and of the item itself. A path that cannot be walked
// is no one's Home: the vetting refuses it with its own reason.
std::optional<QString> InvokingUserScope::refusal(const QString& path) const {
    const std::optional<QByteArray> encoded = SystemCalls::encodedPath(path);
    if (!encoded || !encoded->startsWith('/'))
        return std::nullopt;
    const Platform::PathWalkResult walked =
        Platform::walkPath(*encoded, [&](const Platform::PathStep& step) -> std::optional<QString> {
            if (!m_foreignHomes.contains(step.status.identity))
                return std::nullopt;
            return QStringLiteral("Blocked by safety rules: inside another user's Home folder");
        });
    if (const QString* reason = std::get_if<QString>(&walked))
        return *reason;
    return std::nullopt;
}
