#pragma once

namespace Platform {

// Ends the process with `status` at once, without waiting for the work still running on the
// thread pools or running the destructors of static objects.
[[noreturn]] void exitImmediately(int status);

} // namespace Platform
