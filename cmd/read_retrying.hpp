// A read from a descriptor that is tried again when a signal interrupts it or when a
// non-blocking descriptor has nothing to give yet.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace cmd {

// As read(2): the count of bytes read, 0 at the end, -1 with errno set on failure. A descriptor
// that a parent left non-blocking is waited on, so EAGAIN never counts as the end or a failure.
ssize_t ReadRetrying(int fd, char* buffer, std::size_t size);

}  // namespace cmd
