#pragma once

#include "cli/cli_context.h"

#include <QStringList>

// Each command reads its own arguments and returns the process's exit status.
int appsCommand(const CliContext& context, const QStringList& arguments);
