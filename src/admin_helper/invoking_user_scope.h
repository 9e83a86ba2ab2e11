#pragma once

#include "platform/item_status.h"
#include "platform/user_database.h"
#include "removal/administrator_removal_protocol.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// What one authorised prompt lets the helper touch: the asking user's own things and the
// system's, never another user's. Nothing in the request is taken on trust: the Home folder
// must be the asking user's in the user database (by identity, whatever its spelling), a
// tree of its own must be one only that user and root can change, and no item may lie in the
// Home folder of anyone else.
class InvokingUserScope {
public:
    // The scope of `request` made for `user`, or why the helper must not act on it at all.
    static std::variant<InvokingUserScope, QString>
    of(const AdministratorRemovalProtocol::Request& request, const Platform::UserIds& user);

    // Why the item at the absolute `path` is not the asking user's to remove; nothing when
    // it may be.
    std::optional<QString> refusal(const QString& path) const;

private:
    QList<FileIdentity> m_foreignHomes;
};
