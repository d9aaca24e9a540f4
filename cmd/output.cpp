#include "cmd/output.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

namespace cmd {

namespace {

// Digits of the longest int64 with its sign, then the LF.
constexpr std::size_t kLongestNumberLine = std::numeric_limits<std::int64_t>::digits10 + 3;

}  // namespace

void Output::Append(std::string_view text) {
  while (!text.empty()) {
    if (used_ == kCapacity) Flush();
    const std::size_t count = std::min(text.size(), kCapacity - used_);
    std::memcpy(buffer_ + used_, text.data(), count);
    used_ += count;
    text.remove_prefix(count);
  }
}

void Output::Append(char byte) {
  if (used_ == kCapacity) Flush();
  buffer_[used_++] = byte;
}

void Output::AppendLine(std::int64_t number) {
  if (kCapacity - used_ < kLongestNumberLine) Flush();
  char* end = std::to_chars(buffer_ + used_, buffer_ + kCapacity, number).ptr;
  *end++ = '\n';
  used_ = static_cast<std::size_t>(end - buffer_);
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
