#pragma once

#include "cli/cli_context.h"
#include "cli/option_parser.h"

#include <QStringList>

#include <optional>

// How many paths or names a command takes after its options.
enum class Positionals { none, exactlyOne, atLeastOne, any };

// A command's own options and positionals; nothing once a usage error has been printed,
// for an option the command does not know or for positionals that do not fit, which
// `whenWrong` then says.
std::optional<ParsedOptions> commandArguments(const CliContext& context,
                                              const QStringList& arguments,
                                              const QList<Option>& options, Positionals positionals,
                                              const QString& whenWrong);
