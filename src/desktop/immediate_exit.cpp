/*
 * Flushes stdout and stderr before _exit, which would discard their buffered output.
 */
#include "desktop/immediate_exit.h"

#include <cstdio>
#include <unistd.h>

namespace Platform {

void exitImmediately(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

} // namespace Platform
