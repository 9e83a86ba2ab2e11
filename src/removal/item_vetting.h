#pragma once

#include "base/file_path.h"
#include "catalogue/leftover.h"
#include "platform/item_status.h"
#include "removal/link_check.h"
#include "removal/safety_guard.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What removing one item would meet, judged the way the removal itself judges it, touching
// nothing: the remover acts on this verdict, the administrator helper judges every item it is
// handed again with it, and a dry run prints it.
struct Verdict {
    enum class Kind {
        // The item may go, and this process has the rights to take it.
        fine,
        // The item may go, but only with administrator rights.
        needsAdministrator,
        // Found by the scan and no longer there: it counts as removed, with no bytes.
        gone,
        // Nothing is there, and no scan ever saw anything there.
        notFound,
        // The safety guard refuses the path as written.
        refusedByGuard,
        // A symbolic link on the way would carry the removal somewhere else.
        refusedByLinkCheck,
        // The item is, or holds, a mount point.
        mount,
        // The file at the path is not the one the scan found there.
        changedSinceFound,
        // Anything else that would stop the removal, with the system's reason.
        wouldFail,
    };

    Kind kind = Kind::fine;
    // The report's text for the item: the failure reason for every kind that fails (for
    // needsAdministrator the error the attempt as this user would meet). Empty for fine, gone.
    QString reason;
    // For fine and needsAdministrator: where the walk reaches the item (no link on the way),
    // as text and as the bytes that name it, and the file it must still be when touched:
    // the scan's, else the one there now; nothing when neither could be examined.
    FilePath onDisk;
    QByteArray encoded;
    std::optional<FileIdentity> identity;

    bool mayProceed() const { return kind == Kind::fine || kind == Kind::needsAdministrator; }
    // Whether the verdict keeps the item from going whoever tries.
    bool isFailure() const { return !mayProceed() && kind != Kind::gone; }
};

QString title(Verdict::Kind kind);

// The vetting of one removal: the guard as given and the link check of its resolved Home and
// root. Reads the disk, never changes it.
class ItemVetting {
public:
    explicit ItemVetting(const SafetyGuard& rules);

    const LinkCheck& linkCheck() const { return m_linkCheck; }

    // Reads the item's `url`, `isApplicationBundle` (the bundle is reached by its own rule)
    // and `identity` (what the scan found; absent for a path named by hand, which is then
    // taken to mean whatever is there now).
    Verdict verdict(const Leftover& item) const;

private:
    std::optional<QString> packageOwning(const FilePath& standardised) const;

    SafetyGuard m_rules;
    LinkCheck m_linkCheck;
};
