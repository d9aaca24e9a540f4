// Waiting for a descriptor that a parent left non-blocking to be ready again.
#pragma once

namespace cmd {

// Blocks until fd is ready for events (POLLIN or POLLOUT), or has hung up or failed, which the
// next read or write then reports. False, with errno set, when the wait itself fails.
bool WaitUntilReady(int fd, short events);

}  // namespace cmd
