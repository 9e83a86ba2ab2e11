/*
 * Judges whether one item may be removed and under which rights, without changing the disk. The
 * checks run from the path's text to the file itself: guard rules, package ownership, link check,
 * exact encoding, then a walk to the parent folder for status, identity, mounts and permissions.
 * The first check that fails decides the verdict. A verdict that may proceed carries the path and
 * identity for the removal to use.
 */
#include "removal/item_vetting.h"

#include "platform/package_database.h"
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
    // The reason is filled in here but left empty for gone, which is no failure.
    return failing(Verdict::Kind::notFound, RemovalError::notFound().reason);
}

// What is out of this process's sight may still be within an administrator's; the verdict
// keeps where the walk reaches the item, for the administrator stage to try.
Verdict unreachable(Verdict verdict, const RemovalError& error) {
    // Takes the verdict by value with its path, bytes and identity already set, and changes only
    // kind and reason.
    verdict.kind =
        error.needsAdministrator() ? Verdict::Kind::needsAdministrator : Verdict::Kind::wouldFail;
    verdict.reason = error.reason;
    return verdict;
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
        // Leaves the switch for the shared return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return QStringLiteral("would fail");
}

// Both members are built from the same rules, so the guard and the link check judge by the same
// places.
ItemVetting::ItemVetting(const SafetyGuard& rules) : m_rules(rules), m_linkCheck(rules) {}

// A package's files are the package manager's to remove: taken behind its back, the package
// stays installed and broken. Only the system's folders can hold them; the Home never does.
std::optional<QString> ItemVetting::packageOwning(const FilePath& standardised) const {
    // The slash after the Home keeps /home/ann from covering /home/anna.
    const Places& places = m_rules.places();
    if (places.layout != Layout::linux || standardised.path().startsWith(places.home.path() + u'/'))
        return std::nullopt;
    return PackageDatabase(places.root).ownerOf(standardised);
}

Verdict ItemVetting::verdict(const Leftover& item) const {
    // The guard sees the path as given, before anything on the disk is consulted.
    if (const std::optional<QString> refusal = m_rules.refusal(item.url))
        return failing(Verdict::Kind::refusedByGuard, blocked + *refusal);
    if (const std::optional<QString> package = packageOwning(item.url.standardised()))
        return failing(Verdict::Kind::refusedByGuard,
                       blocked + QStringLiteral("the package %1 owns it; remove that package")
                                     .arg(*package));
    // The caller's flag alone is not enough: the guard must also recognise the path as a bundle
    // before the bundle's own rule applies.
    const bool isApplication =
        item.isApplicationBundle && SafetyGuard::isApplicationBundle(item.url);
    const std::optional<FilePath> onDisk = m_linkCheck.reachedOnDisk(item.url, isApplication);
    if (!onDisk)
        return failing(Verdict::Kind::refusedByLinkCheck,
                       blocked + QStringLiteral("path leads elsewhere through a symbolic link"));
    // The calls below take bytes, so a path whose text has no exact byte form stops here.
    const std::optional<QByteArray> encoded = SystemCalls::encodedPath(onDisk->path());
    if (!encoded)
        return failing(Verdict::Kind::refusedByGuard,
                       blocked + QStringLiteral("path names no file exactly"));

    // Filled in before the walk, because a walk that lacks the rights still hands these on to the
    // administrator stage. Until the status is read, the identity is the scan's, or nothing.
    Verdict verdict;
    verdict.onDisk = *onDisk;
    verdict.encoded = *encoded;
    verdict.identity = item.identity;
    const SystemResult<SystemCalls::ItemInFolder> place = SystemCalls::openParentNoFollow(*encoded);
    if (!place) {
        if (ItemPresence::meansGone(place.error()))
            return absent(item);
        // An ELOOP here gets the wording about a symbolic link on the path.
        return unreachable(verdict, ItemPresence::unreachableError(place.error()));
    }
    const int folder = place->folder.get();
    const SystemResult<ItemStatus> status = SystemCalls::statusAt(folder, place->name.constData());
    if (!status)
        return status.error() == ENOENT
                   ? absent(item)
                   : unreachable(verdict, RemovalError::fromErrno(status.error()));
    // A file replaced since the scan has another identity, even under the same name.
    if (item.identity && status->identity != *item.identity)
        return failing(Verdict::Kind::changedSinceFound, RemovalError::changedSinceFound().reason);
    // For a path named by hand this pins the file found now, so a later swap can be noticed.
    verdict.identity = status->identity;
    // Removing the link would leave the real bundle in place while the application seemed gone.
    if (isApplication && status->isSymbolicLink())
        return failing(Verdict::Kind::wouldFail,
                       QStringLiteral("the application is a symbolic link to a bundle elsewhere; "
                                      "remove that bundle itself"));
    // EXDEV alone is reported as a mount. Other codes, such as EIO for an unreadable mount table,
    // mean the check itself failed.
    if (const std::optional<RemovalError> mounted = mountRefusal(folder, *encoded, *status))
        return failing(mounted->code == EXDEV ? Verdict::Kind::mount : Verdict::Kind::wouldFail,
                       mounted->reason);
    // Comes last, so administrator rights are asked for only when nothing else stands in the way.
    // The verdict keeps its path and identity, and without a problem it stays at the default,
    // fine.
    if (const std::optional<RemovalError> denied =
            Platform::removalPermissionProblem(folder, place->name, *status)) {
        verdict.kind = Verdict::Kind::needsAdministrator;
        verdict.reason = denied->reason;
    }
    return verdict;
}
