/*
 * Takes the text that needs the slower path, filling the buffer and flushing it as often as
 * needed; a failed write leaves Flush as an exception.
 */
#include "cmd/output.hpp"

#include <algorithm>
#include <utility>

#include "cmd/failure.hpp"
#include "cmd/fd.hpp"

namespace cmd {

void Output::AppendInPieces(std::string_view text) {
  if (!buffer_) {
    buffer_ = std::make_unique_for_overwrite<char[]>(kCapacity);
    capacity_ = kCapacity;
  }
  while (!text.empty()) {
    // Flushes only when more text is waiting: with 10 bytes free, a text of 25 goes in as 10, a
    // flush, then 15.
    if (used_ == capacity_) Flush();
    const std::size_t count = std::min(text.size(), capacity_ - used_);
    std::memcpy(buffer_.get() + used_, text.data(), count);
    used_ += count;
    text.remove_prefix(count);
  }
}

Result<Done> Output::WriteHeld() {
  const std::size_t held = std::exchange(used_, 0);
  return WriteAll(fd_, std::string_view(buffer_.get(), held));
}

void Output::Flush() {
  if (const Result<Done> written = WriteHeld(); !written.Ok()) {
    throw Failure("write", name_, written.ErrorNumber());
  }
}

}  // namespace cmd
