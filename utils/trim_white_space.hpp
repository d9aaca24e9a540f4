// Removal of white space from both ends of a text, each character recognised by its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "utils/is_white_space.hpp"
#include "vectors/word.hpp"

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

// How many tabs and spaces start text: eight bytes a step, the last few in the eight that end
// it, where it has eight.
inline std::size_t IndentOf(std::string_view text) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  const auto others = [](std::uint64_t word) {
    return ~(vectors::EqualBytes(word, vectors::Repeated('\t')) |
             vectors::EqualBytes(word, vectors::Repeated(' '))) &
           vectors::kTopBits;
  };
  std::size_t indent = 0;
  for (; text.size() - indent >= kWord; indent += kWord) {
    if (const std::uint64_t other = others(vectors::LoadWord(text.data() + indent))) {
      return indent + vectors::FirstMark(other);
    }
  }
  if (indent == text.size()) return indent;
  if (text.size() >= kWord) {
    const std::size_t left = text.size() - indent;
    const std::uint64_t last = vectors::LoadWord(text.data() + text.size() - kWord);
    const std::uint64_t other = others(last) >> (8 * (kWord - left));
    return other != 0 ? indent + vectors::FirstMark(other) : text.size();
  }
  while (indent < text.size() && (text[indent] == '\t' || text[indent] == ' ')) ++indent;
  return indent;
}

// Bytes that are not valid UTF-8 are no white space: they stop the trimming at their end.
// Inline for the texts that need no more than an indent of tabs and spaces trimmed, most lines of
// a struct and most of their words, whatever the indent's length. Other white space goes to
// TrimWhiteSpaceAtEnds.
inline std::string_view TrimWhiteSpace(std::string_view text) {
  static_assert(IsWhiteSpace('\t') && IsWhiteSpace(' '), "an indent is white space");
  text.remove_prefix(IndentOf(text));
  if (!text.empty() && HasNoWhiteSpaceAtEnds(text)) return text;
  return TrimWhiteSpaceAtEnds(text);
}

}  // namespace utils
