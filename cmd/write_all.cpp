/*
 * Each pass offers write the unwritten tail, so a short write only shortens text and the loop ends
 * once nothing is left.
 */
#include "cmd/write_all.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "cmd/wait_until_ready.hpp"

namespace cmd {

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN && WaitUntilReady(fd, POLLOUT)) continue;
    // A write that returns 0 ends here too, rather than looping forever.
    return;
  }
}

}  // namespace cmd
