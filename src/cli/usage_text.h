#pragma once

#include "cli/command_line.h"

#include <QString>

// What --help prints: every command and option.
QString usageText();
// One command's part of the usage text, every option it takes, and the program's options.
QString helpOf(const CommandSyntax& command);
