#include "cmd/wait_until_ready.hpp"

#include <poll.h>

#include <cerrno>

namespace cmd {

// Callers test errno for EAGAIN alone.
static_assert(EAGAIN == EWOULDBLOCK);

bool WaitUntilReady(int fd, short events) {
  pollfd ready = {fd, events, 0};
  for (;;) {
    if (poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace cmd
