#pragma once

#include "base/file_path.h"
#include "platform/system_tools.h"
#include "removal/removal_mode.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The shell script of the macOS administrator stage: one prompt for the whole batch, which
// moves every item into the Home folder's .Trash under names carrying a time stamp (or
// deletes it), unloading launch daemons first.
namespace AdministratorScript {

QString shellQuote(const QString& text);
// The AppleScript statement that runs `shellScript` with administrator privileges.
QString appleScript(const QString& shellScript);
// `now` as it appears in Trash names.
QString removalStamp(const QDateTime& now);
// `home` is standardised, as the places of the removal always are.
QString adminCommand(const FilePath& home, const QList<FilePath>& urls, RemovalMode mode,
                     const QString& stamp, const SystemTools& tools = {});

} // namespace AdministratorScript
