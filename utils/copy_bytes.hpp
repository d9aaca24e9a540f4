// A copy of a text that is most often a few bytes long, for the buffers every line writes to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace utils {

namespace copy_bytes {

// A text of one to two words: the word it starts with and the word it ends with, which may
// overlap.
template <typename Word>
[[gnu::always_inline]] inline void CopyEnds(char* to, std::string_view text) {
  Word first;
  Word last;
  std::memcpy(&first, text.data(), sizeof first);
  std::memcpy(&last, text.data() + text.size() - sizeof last, sizeof last);
  std::memcpy(to, &first, sizeof first);
  std::memcpy(to + text.size() - sizeof last, &last, sizeof last);
}

}  // namespace copy_bytes

// Copies text to to and gives the end of the copy. Up to 16 bytes go in two loads and two
// stores, inline, where a call to memcpy cost more than the copy: on a struct of short fields,
// its three texts and the line's number a line took 15 % of the run.
[[gnu::always_inline]] inline char* CopyBytes(char* to, std::string_view text) {
  const std::size_t size = text.size();
  if (size > 2 * sizeof(std::uint64_t)) {
    std::memcpy(to, text.data(), size);
  } else if (size >= sizeof(std::uint64_t)) {
    copy_bytes::CopyEnds<std::uint64_t>(to, text);
  } else if (size >= sizeof(std::uint32_t)) {
    copy_bytes::CopyEnds<std::uint32_t>(to, text);
  } else {
    for (std::size_t k = 0; k < size; ++k) to[k] = text[k];
  }
  return to + size;
}

}  // namespace utils
