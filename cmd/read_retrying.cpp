#include "cmd/read_retrying.hpp"

#include <unistd.h>

#include <cerrno>

namespace cmd {

ssize_t ReadRetrying(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = read(fd, buffer, size);
    if (count >= 0 || errno != EINTR) return count;
  }
}

}  // namespace cmd
