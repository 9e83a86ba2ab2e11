#include "cli/cli_error.h"

int CliError::print(QTextStream& err) const {
    err << "ornivex-cli: " << message;
    if (pointsToHelp)
        err << " (see ornivex-cli --help)";
    err << '\n';
    err.flush();
    return status;
}
