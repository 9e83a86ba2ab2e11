#pragma once

#include "cli/cli_error.h"
#include "cli/command_requests.h"
#include "places/places.h"

// The places a command works in: those given, made absolute against the current folder,
// else the ones the window would use. A root other than "/" needs a Home folder of its own,
// and with `mustExist` both must be folders here.
CliResult<Places> placesOf(const GivenPlaces& given, bool mustExist);
