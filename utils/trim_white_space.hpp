// Removal of white space from both ends of a text, each character recognised by its bytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "utils/is_white_space.hpp"

namespace utils {

// The bytes 0x21 to 0x7E are whole characters, and none is white space.
inline bool IsVisibleAscii(char byte) {
  return static_cast<unsigned char>(static_cast<unsigned char>(byte) - 0x21) < 0x5E;
}

// The trim of a text that does not start and end with such a byte.
std::string_view TrimWhiteSpaceAtEnds(std::string_view text);

// Bytes that are not valid UTF-8 are no white space: they stop the trimming at their end.
// Inline for the texts that need no more than an indent of a few tabs or spaces trimmed, most
// lines of a struct and most of their words: a few comparisons. Longer runs of white space go
// to TrimWhiteSpaceAtEnds, which takes them a vector at a time.
inline std::string_view TrimWhiteSpace(std::string_view text) {
  constexpr std::size_t kLongestIndent = 4;
  static_assert(IsWhiteSpace('\t') && IsWhiteSpace(' '), "an indent is white space");
  std::size_t indent = 0;
  while (indent < text.size() && indent < kLongestIndent &&
         (text[indent] == '\t' || text[indent] == ' ')) {
    ++indent;
  }
  text.remove_prefix(indent);
  if (!text.empty() && IsVisibleAscii(text.front()) && IsVisibleAscii(text.back())) return text;
  return TrimWhiteSpaceAtEnds(text);
}

}  // namespace utils
