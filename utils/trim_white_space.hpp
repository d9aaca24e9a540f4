// Removal of white space from both ends of a text, one decoded character at a time.
#pragma once

#include <string_view>

namespace utils {

// The bytes 0x21 to 0x7F are whole characters, and none is white space.
inline bool IsVisibleAscii(char byte) {
  return static_cast<unsigned char>(static_cast<unsigned char>(byte) - 0x21) < 0x5F;
}

// The trim of a text that does not start and end with such a byte.
std::string_view TrimWhiteSpaceAtEnds(std::string_view text);

// Bytes that are not valid UTF-8 are no white space: they stop the trimming at their end.
// Inline for the texts that need no trim, most words of most struct lines: two comparisons.
inline std::string_view TrimWhiteSpace(std::string_view text) {
  if (!text.empty() && IsVisibleAscii(text.front()) && IsVisibleAscii(text.back())) return text;
  return TrimWhiteSpaceAtEnds(text);
}

}  // namespace utils
