/*
 * Asks isatty() about descriptor 0, so piped or redirected input answers false.
 */
#include "platform/terminal.h"

#include <unistd.h>

namespace Platform {

bool standardInputIsTerminal() {
    return isatty(STDIN_FILENO) == 1;
}

} // namespace Platform
