#pragma once

#include "catalogue/app_info.h"
#include "cli/cli_error.h"

#include <QList>
#include <QString>

// The application that words on the command line name among `listed`, as the window's drop
// and every other front end would take them; relative paths are taken against the current
// folder.
CliResult<AppInfo> namedApp(const QString& words, const QList<AppInfo>& listed);
