#pragma once

#include <cerrno>

namespace SystemCalls {

// Calls `call` again for as long as a signal interrupts it; the one place EINTR is handled.
template <typename Call> auto retryingInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (!(result == -1 && errno == EINTR))
            return result;
    }
}

} // namespace SystemCalls
