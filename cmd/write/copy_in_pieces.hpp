// A text copied into a fixed buffer that is emptied each time it fills: the one loop behind the
// output's buffer and the failure report's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

namespace cmd {

// Copies text to buffer from used on, raising used; whenever the buffer is full, empty() is
// called first, and must set used back to 0 or throw.
template <typename Empty>
void CopyInPieces(std::span<char> buffer, std::size_t& used, std::string_view text, Empty empty) {
  while (!text.empty()) {
    if (used == buffer.size()) empty();
    const std::size_t count = std::min(text.size(), buffer.size() - used);
    std::memcpy(buffer.data() + used, text.data(), count);
    used += count;
    text.remove_prefix(count);
  }
}

}  // namespace cmd
