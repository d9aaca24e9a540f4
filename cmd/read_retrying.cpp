/*
 * Repeats one read until it gives a count or an error that retrying cannot clear.
 */
#include "cmd/read_retrying.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "cmd/wait_until_ready.hpp"

namespace cmd {

ssize_t ReadRetrying(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = read(fd, buffer, size);
    if (count >= 0) return count;
    if (errno == EINTR) continue;
    // Only EAGAIN reaches the wait; a true result loops back to read again.
    if (errno != EAGAIN || !WaitUntilReady(fd, POLLIN)) return -1;
  }
}

}  // namespace cmd
