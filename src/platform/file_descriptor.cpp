#include "platform/file_descriptor.h"

#include <unistd.h>

void FileDescriptor::reset(int descriptor) {
    // Not retried on EINTR: Linux has released the descriptor by then, and a retry could
    // close one another thread has just been given.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = descriptor;
}
