#pragma once

#include "platform/item_status.h"

#include <QString>
#include <QStringView>

#include <optional>

// "DEVICE:INODE:BIRTH": how the journal and the administrator helper write an identity.
namespace IdentityText {

QString of(const FileIdentity& identity);
std::optional<FileIdentity> parse(QStringView text);

} // namespace IdentityText
