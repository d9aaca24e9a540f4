/*
 * Opens a path for reading, trying again while a signal interrupts the call, and returns other
 * failures as negated errno values.
 */
#include "cmd/open_read_only.hpp"

#include <fcntl.h>

#include <cerrno>

namespace cmd {

int OpenReadOnly(const std::string& path) {
  if (path.find('\0') != std::string::npos) return -EINVAL;
  for (;;) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno != EINTR) return -errno;
  }
}

}  // namespace cmd
