/*
 * Writes each diagnostic as one flushed line under the program's name, and points to the help only
 * where the error asks for it.
 */
#include "cli/cli_error.h"

void printDiagnostic(QTextStream& err, const QString& message) {
    err << "ornivex-cli: " << message << '\n';
    err.flush();
}

int CliError::print(QTextStream& err) const {
    printDiagnostic(err,
                    pointsToHelp ? message + QStringLiteral(" (see ornivex-cli --help)") : message);
    return status;
}
