#pragma once

#include "cli/cli_context.h"
#include "cli/option_parser.h"

#include <QStringList>

// Each command reads its own arguments and returns the process's exit status. The options
// a command reads are listed here too, so that they may stand anywhere on the command line.
extern const QList<Option> scanOptions;
extern const QList<Option> adminScriptOptions;
extern const QList<Option> removeOptions;
extern const QList<Option> uninstallOptions;
extern const QList<Option> restoreOptions;

int appsCommand(const CliContext& context, const QStringList& arguments);
int scanCommand(const CliContext& context, const QStringList& arguments);
int locationsCommand(const CliContext& context, const QStringList& arguments);
int sizeCommand(const CliContext& context, const QStringList& arguments);
int checkCommand(const CliContext& context, const QStringList& arguments);
int adminScriptCommand(const CliContext& context, const QStringList& arguments);
int removeCommand(const CliContext& context, const QStringList& arguments);
int uninstallCommand(const CliContext& context, const QStringList& arguments);
int historyCommand(const CliContext& context, const QStringList& arguments);
int restoreCommand(const CliContext& context, const QStringList& arguments);
