#pragma once

#include "platform/item_status.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace Platform {

// A place met on a walk down a path: what it is, and the path that names it.
struct PathStep {
    const ItemStatus& status;
    const QByteArray& where;
};

// A step the walk could not take: the errno (EINVAL for a "..", ENOTDIR for a component
// below something that is no folder) and the place it stopped at.
struct PathWalkFailure {
    int error = 0;
    QByteArray where;
};

// How a walk ended: at the end of the path, at a reason `visit` gave, or at a failed step.
using PathWalkResult = std::variant<std::monostate, QString, PathWalkFailure>;

// Walks from "/" down the absolute `path`, each component opened by descriptor from the one
// before and never through a link, so that what is shown is what the path leads to now and
// no link on the way can redirect it. `visit` sees "/" first and what the last component
// names last; the walk ends at the first reason it gives.
PathWalkResult walkPath(const QByteArray& path,
                        const std::function<std::optional<QString>(const PathStep&)>& visit);

} // namespace Platform
