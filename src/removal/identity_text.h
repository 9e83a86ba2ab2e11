#pragma once

#include "platform/item_status.h"

#include <QString>
#include <QStringView>

#include <optional>

// "DEVICE:INODE:MOUNT:BIRTH": how the journal and the administrator helper write an identity.
namespace IdentityText {

QString of(const FileIdentity& identity);
// Nothing for anything but exactly what `of` writes.
std::optional<FileIdentity> parse(QStringView text);

} // namespace IdentityText
