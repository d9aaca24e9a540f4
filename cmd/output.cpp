#include "cmd/output.hpp"

#include <algorithm>

#include "cmd/write_all.hpp"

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
  WriteAll(fd_, std::string_view(buffer_, used_));
  used_ = 0;
}

}  // namespace cmd
