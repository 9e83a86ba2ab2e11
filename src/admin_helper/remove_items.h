#pragma once

#include "invoking_user_scope.h"
#include "platform/user_database.h"
#include "removal/administrator_removal_protocol.h"

#include <QString>

// The helper's removal: every item judged again as root, in the asking user's scope, by the
// same vetting as the user's own attempt, then removed by the same walk while it is still the
// file it was. Returns the answer lines, one per item, in request order.
QString removeItems(const AdministratorRemovalProtocol::Request& request,
                    const InvokingUserScope& scope, const Platform::UserIds& user);
