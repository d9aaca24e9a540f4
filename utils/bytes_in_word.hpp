// Bytes of a text tested eight at a time in a 64-bit word, for the short texts of a struct line
// where a vector's setup or a call to memchr costs more than the text.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace utils {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;

constexpr std::uint64_t Repeated(char byte) { return kEachByte * static_cast<unsigned char>(byte); }

// The eight bytes at at, the first the word's lowest on either byte order: the marks below are
// read from the low end as the bytes come, and a shift right drops the first bytes. A CPU that
// stores the highest byte first loads them reversed, in one instruction.
[[gnu::always_inline]] inline std::uint64_t LoadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The top bit of each byte of word that may equal pattern's: every equal byte is marked, and the
// lowest mark is always an equal byte, but a mark above an equal byte may be a false one, where
// the subtraction borrowed through it. Three operations: enough to tell a word holds none, or to
// find the first.
[[gnu::always_inline]] inline std::uint64_t MaybeEqualBytes(std::uint64_t word,
                                                            std::uint64_t pattern) {
  const std::uint64_t differ = word ^ pattern;
  return (differ - kEachByte) & ~differ & (kEachByte << 7);
}

// The top bit of each byte of word equal to pattern's, and of no other. No carry crosses a
// byte: a byte's low seven bits plus 0x7F stay below 0x100.
[[gnu::always_inline]] inline std::uint64_t EqualBytes(std::uint64_t word, std::uint64_t pattern) {
  constexpr std::uint64_t kLow7 = kEachByte * 0x7F;
  const std::uint64_t differ = word ^ pattern;
  return ~(((differ & kLow7) + kLow7) | differ) & ~kLow7;
}

// How many bytes marks marks.
[[gnu::always_inline]] inline std::size_t CountMarks(std::uint64_t marks) {
  return static_cast<std::size_t>(((marks >> 7) * kEachByte) >> 56);
}

// Where the lowest mark stands, in bytes from the word's first; marks must not be 0.
[[gnu::always_inline]] inline std::size_t FirstMark(std::uint64_t marks) {
  return static_cast<std::size_t>(__builtin_ctzll(marks)) / 8;
}

}  // namespace utils
