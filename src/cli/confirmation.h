#pragma once

#include "cli/cli_error.h"

#include <QString>

#include <optional>

// What a command asks before it changes anything.
struct Confirmation {
    QString question;
    // The usage error when there is no terminal to ask on and --yes was not given.
    QString withoutTerminal;
    // What a "no" means.
    CliError declined;
};

// Nothing when the command may go on: `confirmed` (--yes), or the question was answered yes
// on the terminal; else why it stops.
std::optional<CliError> askFirst(bool confirmed, const Confirmation& confirmation);

// A removal, or a put back, the user declined at the question: nothing was touched.
CliError removalDeclined();
CliError putBackDeclined();
