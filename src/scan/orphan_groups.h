#pragma once

#include "catalogue/app_identity.h"
#include "catalogue/leftover.h"

#include <QList>
#include <QString>

#include <optional>

// What an application that is no longer installed left in the scan locations, as the names on
// disk tell it: no record of the application survives, so its identifier or name is read off
// the entries themselves.
struct OrphanGroup {
    QString name;                      // the name the entries share, else the identifier
    std::optional<QString> identifier; // the reverse-DNS identifier the entries carry
    QString reason;                    // why the entries are taken for one application's
    QList<Leftover> items;             // none of them recommended: a guess is never checked

    QString id() const { return identifier.value_or(name); }
    qint64 size() const;

    friend bool operator==(const OrphanGroup&, const OrphanGroup&) = default;
};

namespace OrphanGroups {

// The reverse-DNS identifier (folded) that an entry named `folded` carries in any of its forms,
// or an empty text when it is known by a name only.
QString identifierCarried(const QString& folded);

// Groups entries that no installed application claims by the application they name: a
// reverse-DNS identifier in any of its forms (team prefix, "group.", ".plist", ".savedState",
// a vendor's own folder), or a name several entries share. An entry that could belong to
// more than one group, or that an installed application's vendor rule could own, stays out,
// and so does a name found only once. `installed` are the identities of the installed
// applications; the items come back in the order of `unclaimed`, the groups in name order.
QList<OrphanGroup> of(const QList<Leftover>& unclaimed, const QList<AppIdentity>& installed);

} // namespace OrphanGroups
