#include "removal/item_vetting.h"

#include "platform/removal_permission.h"
#include "platform/system_calls.h"
#include "removal/item_removal.h"

namespace {

const QString blocked = QStringLiteral("Blocked by safety rules: ");

Verdict failing(Verdict::Kind kind, const QString& reason) {
    Verdict verdict;
    verdict.kind = kind;
    verdict.reason = reason;
    return verdict;
}

// A scan saw the item, so its absence now means someone removed it first; a path no scan saw
// was never there, and saying "removed" of it would be false.
Verdict absent(const Leftover& item) {
    if (item.identity)
        return failing(Verdict::Kind::gone, {});
    return failing(Verdict::Kind::notFound, RemovalError::notFound().reason);
}

Verdict unreachable(const RemovalError& error) {
    return failing(error.needsAdministrator() ? Verdict::Kind::needsAdministrator
                                              : Verdict::Kind::wouldFail,
                   error.reason);
}

} // namespace

QString title(Verdict::Kind kind) {
    switch (kind) {
    case Verdict::Kind::fine:
        return QStringLiteral("fine");
    case Verdict::Kind::needsAdministrator:
        return QStringLiteral("needs administrator");
    case Verdict::Kind::gone:
        return QStringLiteral("gone");
    case Verdict::Kind::notFound:
        return QStringLiteral("not found");
    case Verdict::Kind::refusedByGuard:
        return QStringLiteral("refused");
    case Verdict::Kind::refusedByLinkCheck:
        return QStringLiteral("refused by link check");
    case Verdict::Kind::mount:
        return QStringLiteral("mount");
    case Verdict::Kind::changedSinceFound:
        return QStringLiteral("changed");
    case Verdict::Kind::wouldFail:
        break;
    }
    return QStringLiteral("would fail");
}

ItemVetting::ItemVetting(const SafetyGuard& rules) : m_rules(rules), m_linkCheck(rules) {}

Verdict ItemVetting::verdict(const Leftover& item) const {
    if (const std::optional<QString> refusal = m_rules.refusal(item.url))
        return failing(Verdict::Kind::refusedByGuard, blocked + *refusal);
    const bool isApplication = item.category == LeftoverCategory::application &&
                               SafetyGuard::isApplicationBundle(item.url);
    const std::optional<FileUrl> onDisk = m_linkCheck.reachedOnDisk(item.url, isApplication);
    if (!onDisk)
        return failing(Verdict::Kind::refusedByLinkCheck,
                       blocked + QStringLiteral("path leads elsewhere through a symbolic link"));
    const std::optional<QByteArray> encoded = SystemCalls::encodedPath(onDisk->path());
    if (!encoded)
        return failing(Verdict::Kind::refusedByGuard,
                       blocked + QStringLiteral("path names no file exactly"));

    Verdict verdict;
    verdict.onDisk = *onDisk;
    verdict.encoded = *encoded;
    verdict.identity = item.identity;
    const SystemResult<SystemCalls::ItemInFolder> place = SystemCalls::openParentNoFollow(*encoded);
    if (!place) {
        if (ItemPresence::meansGone(place.error()))
            return absent(item);
        const Verdict outOfReach = unreachable(ItemPresence::unreachableError(place.error()));
        if (!outOfReach.mayProceed())
            return outOfReach;
        verdict.kind = outOfReach.kind;
        verdict.reason = outOfReach.reason;
        return verdict;
    }
    const int folder = place->folder.get();
    const SystemResult<ItemStatus> status = SystemCalls::statusAt(folder, place->name.constData());
    if (!status)
        return status.error() == ENOENT ? absent(item)
                                        : unreachable(RemovalError::fromErrno(status.error()));
    if (item.identity && status->identity != *item.identity)
        return failing(Verdict::Kind::changedSinceFound, RemovalError::changedSinceFound().reason);
    verdict.identity = status->identity;
    if (isApplication && status->isSymbolicLink())
        return failing(Verdict::Kind::wouldFail,
                       QStringLiteral("the application is a symbolic link to a bundle elsewhere; "
                                      "remove that bundle itself"));
    if (const std::optional<RemovalError> mounted = mountRefusal(folder, *encoded, *status))
        return failing(mounted->code == EXDEV ? Verdict::Kind::mount : Verdict::Kind::wouldFail,
                       mounted->reason);
    if (const std::optional<RemovalError> denied =
            Platform::removalPermissionProblem(folder, place->name, *status)) {
        verdict.kind = Verdict::Kind::needsAdministrator;
        verdict.reason = denied->reason;
    }
    return verdict;
}
