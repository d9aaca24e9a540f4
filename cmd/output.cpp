#include "cmd/output.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace cmd {

void Output::AppendInPieces(std::string_view text) {
  while (!text.empty()) {
    if (used_ == kCapacity) Flush();
    const std::size_t count = std::min(text.size(), kCapacity - used_);
    std::memcpy(buffer_ + used_, text.data(), count);
    used_ += count;
    text.remove_prefix(count);
  }
}

void Output::Flush() {
  const char* next = buffer_;
  std::size_t left = used_;
  used_ = 0;
  while (left > 0) {
    const ssize_t written = write(fd_, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    next += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace cmd
