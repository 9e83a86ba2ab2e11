/*
 * Steps down an absolute path one component at a time, holding a descriptor for the current place
 * and opening the next one relative to it. Each place is examined through its descriptor and shown
 * to the visitor before the walk goes further.
 */
#include "platform/path_walk.h"

#include "platform/system_calls.h"

#include <fcntl.h>

namespace Platform {

namespace {

#ifdef O_PATH
// Opens a link itself rather than failing on it, so the visitor gets to judge it; O_PATH also
// needs no read permission on the place.
constexpr int walkFlags = O_PATH | O_NOFOLLOW;
#else
// Without O_PATH a link makes the open fail, and the walk ends there before the visitor sees it.
constexpr int walkFlags = O_RDONLY | O_NOFOLLOW;
#endif

} // namespace

PathWalkResult walkPath(const QByteArray& path,
                        const std::function<std::optional<QString>(const PathStep&)>& visit) {
    if (!path.startsWith('/'))
        return PathWalkFailure{EINVAL, path};
    QByteArray where = "/";
    SystemResult<FileDescriptor> place = SystemCalls::openAt(AT_FDCWD, "/", walkFlags);
    const QByteArrayList components = path.split('/');
    for (qsizetype index = 0;; ++index) {
        const SystemResult<ItemStatus> status =
            place ? SystemCalls::statusOf(place->get())
                  : SystemResult<ItemStatus>::failure(place.error());
        if (!status)
            return PathWalkFailure{status.error(), where};
        if (std::optional<QString> reason = visit({*status, where}))
            return std::move(*reason);
        // Skips empty and "." parts: "/a//b/" splits into "", "a", "", "b", "" and shows "/", "/a"
        // and "/a/b".
        while (index < components.size() &&
               (components[index].isEmpty() || components[index] == "."))
            ++index;
        if (index == components.size())
            return std::monostate{};
        const QByteArray& component = components[index];
        if (component == "..")
            return PathWalkFailure{EINVAL, where};
        if (!status->isDirectory())
            return PathWalkFailure{ENOTDIR, where};
        // A failed open is reported on the next round, when the path already includes the
        // component that could not be opened.
        place = SystemCalls::openAt(place->get(), component.constData(), walkFlags);
        where = where.endsWith('/') ? where + component : where + '/' + component;
    }
}

} // namespace Platform
