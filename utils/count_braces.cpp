#include "utils/count_braces.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "utils/bytes_in_vector.hpp"
#include "utils/bytes_in_word.hpp"
#include "utils/sum_lanes.hpp"

namespace utils {

namespace {

// Each byte lane counts at most one brace a vector: the lanes are summed before 256 have passed.
constexpr std::size_t kVectorsPerSum = 255;

// A match is all ones: taking it away adds one.
[[gnu::always_inline]] inline void Count(const Bytes16& bytes, Bytes16& opened, Bytes16& closed) {
  opened -= reinterpret_cast<Bytes16>(bytes == Filled('{'));
  closed -= reinterpret_cast<Bytes16>(bytes == Filled('}'));
}

[[gnu::always_inline]] inline void Sum(const Bytes16& opened, const Bytes16& closed,
                                       Braces& braces) {
  // Most lines of a struct hold no brace: they are told by one test.
  if (!Any(opened | closed)) return;
  braces.opened += SumLanes(opened);
  braces.closed += SumLanes(closed);
}

// A text of 8 to 15 bytes, in the two words of 8 that start and end it; the bytes the second
// shares with the first are masked.
Braces CountInTwoWords(std::string_view text) {
  constexpr std::uint64_t kOpen = Repeated('{');
  constexpr std::uint64_t kClose = Repeated('}');
  const std::uint64_t first = LoadWord(text.data());
  const std::uint64_t last = LoadWord(text.data() + text.size() - sizeof(std::uint64_t));
  // Most lines of a struct hold no brace: they are told by the test that may be wrong the other
  // way.
  if ((MaybeEqualBytes(first, kOpen) | MaybeEqualBytes(first, kClose) |
       MaybeEqualBytes(last, kOpen) | MaybeEqualBytes(last, kClose)) == 0) {
    return {};
  }
  const std::size_t shared = 2 * sizeof(std::uint64_t) - text.size();
  const std::uint64_t unshared =
      shared == sizeof(std::uint64_t) ? 0 : ~std::uint64_t{0} << (8 * shared);
  return {CountMarks(EqualBytes(first, kOpen)) + CountMarks(EqualBytes(last, kOpen) & unshared),
          CountMarks(EqualBytes(first, kClose)) + CountMarks(EqualBytes(last, kClose) & unshared)};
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
    for (std::size_t k = 0; k < count; ++k, at += sizeof(Bytes16))
      Count(LoadVector(at), opened, closed);
    Sum(opened, closed, braces);
    vectors -= count;
  }
  // The last bytes, in the vector that ends with the text: its lanes counted already are masked.
  if (const std::size_t rest = text.size() % sizeof(Bytes16)) {
    Bytes16 opened = {};
    Bytes16 closed = {};
    Count(LoadVector(text.data() + text.size() - sizeof(Bytes16)), opened, closed);
    const Bytes16 last = ~FirstLanes(sizeof(Bytes16) - rest);
    Sum(opened & last, closed & last, braces);
  }
  return braces;
}

}  // namespace utils
