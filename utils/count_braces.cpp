#include "utils/count_braces.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "utils/sum_lanes.hpp"

namespace utils {

namespace {

// SSE2's, on every x86-64 CPU, written with the compiler's generic vector operations.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

// Each byte lane counts at most one brace a vector: the lanes are summed before 256 have passed.
constexpr std::size_t kVectorsPerSum = 255;

// 16 lanes of nothing, then 16 of all ones: loaded from k on, the last k lanes are kept.
constexpr unsigned char kLastLanes[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

Bytes16 Load(const void* at) {
  Bytes16 bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

Bytes16 Filled(char byte) {
  Bytes16 bytes;
  std::memset(&bytes, byte, sizeof bytes);
  return bytes;
}

bool Any(const Bytes16& lanes) {
  std::uint64_t words[2];
  std::memcpy(&words, &lanes, sizeof words);
  return (words[0] | words[1]) != 0;
}

// A match is all ones: taking it away adds one.
void Count(const Bytes16& bytes, Bytes16& opened, Bytes16& closed) {
  opened -= reinterpret_cast<Bytes16>(bytes == Filled('{'));
  closed -= reinterpret_cast<Bytes16>(bytes == Filled('}'));
}

void Sum(const Bytes16& opened, const Bytes16& closed, Braces& braces) {
  // Most lines of a struct hold no brace: they are told by one test.
  if (!Any(opened | closed)) return;
  braces.opened += SumLanes(opened);
  braces.closed += SumLanes(closed);
}

// The bytes of word equal to those of pattern, each marked by its top bit. No carry crosses a
// byte: a byte's low seven bits plus 0x7F stay below 0x100.
std::uint64_t EqualBytes(std::uint64_t word, std::uint64_t pattern) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  const std::uint64_t differ = word ^ pattern;
  return ~(((differ & kLow7) + kLow7) | differ) & ~kLow7;
}

std::size_t CountMarked(std::uint64_t marks) {
  return static_cast<std::size_t>(((marks >> 7) * 0x0101010101010101) >> 56);
}

// A text of 8 to 15 bytes, in the two words of 8 that start and end it; the bytes the second
// shares with the first are masked.
Braces CountInTwoWords(std::string_view text) {
  constexpr std::uint64_t kOpen = 0x7B7B7B7B7B7B7B7B;
  constexpr std::uint64_t kClose = 0x7D7D7D7D7D7D7D7D;
  std::uint64_t first;
  std::uint64_t last;
  std::memcpy(&first, text.data(), sizeof first);
  std::memcpy(&last, text.data() + text.size() - sizeof last, sizeof last);
  const std::size_t shared = 2 * sizeof last - text.size();
  const std::uint64_t unshared = shared == sizeof last ? 0 : ~std::uint64_t{0} << (8 * shared);
  const std::uint64_t opened = EqualBytes(first, kOpen);
  const std::uint64_t closed = EqualBytes(first, kClose);
  const std::uint64_t lastOpened = EqualBytes(last, kOpen) & unshared;
  const std::uint64_t lastClosed = EqualBytes(last, kClose) & unshared;
  if ((opened | closed | lastOpened | lastClosed) == 0) return {};
  return {CountMarked(opened) + CountMarked(lastOpened),
          CountMarked(closed) + CountMarked(lastClosed)};
}

Braces CountOneByOne(std::string_view text) {
  Braces braces;
  for (const char byte : text) {
    braces.opened += byte == '{' ? 1 : 0;
    braces.closed += byte == '}' ? 1 : 0;
  }
  return braces;
}

}  // namespace

Braces CountBraces(std::string_view text) {
  if (text.size() < sizeof(std::uint64_t)) return CountOneByOne(text);
  if (text.size() < sizeof(Bytes16)) return CountInTwoWords(text);
  Braces braces;
  const char* at = text.data();
  std::size_t vectors = text.size() / sizeof(Bytes16);
  while (vectors > 0) {
    Bytes16 opened = {};
    Bytes16 closed = {};
    const std::size_t count = std::min(vectors, kVectorsPerSum);
    for (std::size_t k = 0; k < count; ++k, at += sizeof(Bytes16)) Count(Load(at), opened, closed);
    Sum(opened, closed, braces);
    vectors -= count;
  }
  // The last bytes, in the vector that ends with the text: its lanes counted already are masked.
  if (const std::size_t rest = text.size() % sizeof(Bytes16)) {
    Bytes16 opened = {};
    Bytes16 closed = {};
    Count(Load(text.data() + text.size() - sizeof(Bytes16)), opened, closed);
    const Bytes16 last = Load(kLastLanes + rest);
    Sum(opened & last, closed & last, braces);
  }
  return braces;
}

}  // namespace utils
