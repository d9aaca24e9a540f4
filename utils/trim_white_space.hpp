// Removal of white space from both ends of a text, each character recognised by its bytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "utils/is_white_space.hpp"

namespace utils {

// The bytes that start a white space character's encoding, and those that end one, made from
// IsWhiteSpace: a text that starts with none of the first and ends with none of the others, as
// most words do whatever their letters, has nothing to trim.
struct WhiteSpaceEdges {
  bool starts[256];
  bool ends[256];
};

inline constexpr WhiteSpaceEdges kWhiteSpaceEdges = [] {
  WhiteSpaceEdges edges{};
  for (char32_t c = 0; c <= kHighestWhiteSpace; ++c) {
    if (!IsWhiteSpace(c)) continue;
    const unsigned lead = c < 0x80 ? c : c < 0x800 ? 0xC0 | c >> 6 : 0xE0 | c >> 12;
    edges.starts[lead] = true;
    edges.ends[c < 0x80 ? c : 0x80 | (c & 63)] = true;
  }
  return edges;
}();

inline bool MayStartWhiteSpace(char byte) {
  return kWhiteSpaceEdges.starts[static_cast<unsigned char>(byte)];
}

inline bool MayEndWhiteSpace(char byte) {
  return kWhiteSpaceEdges.ends[static_cast<unsigned char>(byte)];
}

// Whether text, which is not empty, has no white space at either end to trim.
inline bool HasNoWhiteSpaceAtEnds(std::string_view text) {
  return !MayStartWhiteSpace(text.front()) && !MayEndWhiteSpace(text.back());
}

// The trim of a text that may start or end with white space.
std::string_view TrimWhiteSpaceAtEnds(std::string_view text);

// Bytes that are not valid UTF-8 are no white space: they stop the trimming at their end.
// Inline for the texts that need no more than an indent of tabs and spaces trimmed, most lines of
// a struct and most of their words: a few comparisons, for an indent of any length in a text
// shorter than the 16 bytes that TrimWhiteSpaceAtEnds takes a step, and of up to four in a longer
// one. Other white space goes to TrimWhiteSpaceAtEnds.
inline std::string_view TrimWhiteSpace(std::string_view text) {
  constexpr std::size_t kLongestIndent = 4;
  constexpr std::size_t kShortText = 16;
  static_assert(IsWhiteSpace('\t') && IsWhiteSpace(' '), "an indent is white space");
  const std::size_t bound = text.size() < kShortText ? text.size() : kLongestIndent;
  std::size_t indent = 0;
  while (indent < bound && (text[indent] == '\t' || text[indent] == ' ')) ++indent;
  text.remove_prefix(indent);
  if (!text.empty() && HasNoWhiteSpaceAtEnds(text)) return text;
  return TrimWhiteSpaceAtEnds(text);
}

}  // namespace utils
