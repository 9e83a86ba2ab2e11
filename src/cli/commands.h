#pragma once

#include "cli/cli_context.h"
#include "cli/option_parser.h"

#include <QStringList>

// Each command reads its own arguments and returns the process's exit status.
int appsCommand(const CliContext& context, const QStringList& arguments);
int scanCommand(const CliContext& context, const QStringList& arguments);
int sizeCommand(const CliContext& context, const QStringList& arguments);
int checkCommand(const CliContext& context, const QStringList& arguments);
int adminScriptCommand(const CliContext& context, const QStringList& arguments);
int removeCommand(const CliContext& context, const QStringList& arguments);
int uninstallCommand(const CliContext& context, const QStringList& arguments);
extern const QList<Option> uninstallOptions;
