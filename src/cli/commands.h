#pragma once

#include "cli/cli_context.h"
#include "cli/cli_error.h"
#include "cli/command_requests.h"

// Each command does what it was asked in `context`'s places and prints its result; an error
// is printed by the caller.
CommandResult runCommand(const CliContext& context, const AppsRequest& request);
CommandResult runCommand(const CliContext& context, const ScanRequest& request);
CommandResult runCommand(const CliContext& context, const LocationsRequest& request);
CommandResult runCommand(const CliContext& context, const SizeRequest& request);
CommandResult runCommand(const CliContext& context, const CheckRequest& request);
CommandResult runCommand(const CliContext& context, const AdminScriptRequest& request);
CommandResult runCommand(const CliContext& context, const RemoveRequest& request);
CommandResult runCommand(const CliContext& context, const UninstallRequest& request);
CommandResult runCommand(const CliContext& context, const HistoryRequest& request);
CommandResult runCommand(const CliContext& context, const RestoreRequest& request);
