// The brace counts of utils/count_braces.hpp over any kind of lanes (vectors/lanes.hpp): the
// product takes this CPU's own, and the tests each kind it can run.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vectors/lanes.hpp"
#include "vectors/word.hpp"

namespace utils {

struct Braces {
  std::size_t opened = 0;
  std::size_t closed = 0;
};

// The start of a line as BracesToShortLf finds it: where found, the line's length before its LF;
// otherwise the bytes passed, none of them an LF. The braces are those bytes'.
struct ShortLine {
  bool found = false;
  std::size_t length = 0;
  Braces braces;
};

namespace count_braces {

// The braces among the lanes of bytes that keep holds.
template <vectors::Lanes V>
[[gnu::always_inline]] inline Braces Among(typename V::Bytes bytes, typename V::Bytes keep) {
  const typename V::Bytes opened = V::Equal(bytes, V::Fill('{')) & keep;
  const typename V::Bytes closed = V::Equal(bytes, V::Fill('}')) & keep;
  // A "{" lane holds 1 and a "}" lane 32, so that one sum of the lanes holds both counts, the
  // opened at most 16 and so below 32: half the work of a sum each.
  constexpr unsigned char kClosedUnit = 32;
  static_assert(V::kLanes < kClosedUnit, "the opened braces of a register stay below the unit");
  const std::size_t sum = V::SumLanes(V::Weighted(opened, 1) | V::Weighted(closed, kClosedUnit));
  return {sum % kClosedUnit, sum / kClosedUnit};
}

// BracesToShortLf with the lanes of V. The counts are held apart, and the line made where it is
// returned: made first and filled in, it was kept in memory, and every line's counts were read
// back from there.
template <vectors::Lanes V>
[[gnu::always_inline]] inline ShortLine ShortLf(std::string_view text) {
  constexpr std::size_t kReach = 64;
  std::size_t opened = 0;
  std::size_t closed = 0;
  std::size_t at = 0;
  for (; at < kReach && text.size() - at >= V::kLanes; at += V::kLanes) {
    const typename V::Bytes bytes = V::Load(text.data() + at);
    const typename V::Mask lfs = V::Marks(V::Equal(bytes, V::Fill('\n')));
    const typename V::Mask braces =
        V::Marks(V::Equal(bytes, V::Fill('{')) | V::Equal(bytes, V::Fill('}')));
    // The lanes before the first LF; all of them where there is none. Most lines of a struct
    // hold no brace: they are told by this one test.
    if (vectors::MarksBefore<V>(braces, lfs) != 0) {
      const std::size_t lf = lfs != 0 ? vectors::FirstLane<V>(lfs) : V::kLanes;
      const Braces among = Among<V>(bytes, V::FirstLanes(lf));
      opened += among.opened;
      closed += among.closed;
    }
    if (lfs != 0) {
      return {.found = true, .length = at + vectors::FirstLane<V>(lfs), .braces = {opened, closed}};
    }
  }
  return {.found = false, .length = at, .braces = {opened, closed}};
}

// Each lane counts at most one brace a register: the lanes are summed before 256 have passed.
inline constexpr std::size_t kRegistersPerSum = 255;

// The braces of a text of one register or more, the last bytes in the register that ends it,
// whose lanes counted already are left out.
template <vectors::Lanes V>
Braces CountWhole(std::string_view text) {
  using Bytes = typename V::Bytes;
  Braces braces;
  // Most lines of a struct hold no brace: they are told by one test.
  const auto sum = [&braces](Bytes opened, Bytes closed) {
    if (!V::AnyLane(opened | closed)) return;
    braces.opened += V::SumLanes(opened);
    braces.closed += V::SumLanes(closed);
  };
  const char* at = text.data();
  std::size_t registers = text.size() / V::kLanes;
  while (registers > 0) {
    Bytes opened{};
    Bytes closed{};
    const std::size_t count = std::min(registers, kRegistersPerSum);
    for (std::size_t k = 0; k < count; ++k, at += V::kLanes) {
      const Bytes bytes = V::Load(at);
      opened = V::AddMatches(opened, V::Equal(bytes, V::Fill('{')));
      closed = V::AddMatches(closed, V::Equal(bytes, V::Fill('}')));
    }
    sum(opened, closed);
    registers -= count;
  }
  if (const std::size_t rest = text.size() % V::kLanes) {
    const Bytes bytes = V::Load(text.data() + text.size() - V::kLanes);
    const Bytes last = ~V::FirstLanes(V::kLanes - rest);
    sum(V::AddMatches(Bytes{}, V::Equal(bytes, V::Fill('{')) & last),
        V::AddMatches(Bytes{}, V::Equal(bytes, V::Fill('}')) & last));
  }
  return braces;
}

// A text of 8 to 15 bytes, in the two words of 8 that start and end it; the bytes the second
// shares with the first are masked.
inline Braces CountInTwoWords(std::string_view text) {
  constexpr std::uint64_t kOpen = vectors::Repeated('{');
  constexpr std::uint64_t kClose = vectors::Repeated('}');
  const std::uint64_t first = vectors::LoadWord(text.data());
  const std::uint64_t last = vectors::LoadWord(text.data() + text.size() - sizeof(std::uint64_t));
  // Most lines of a struct hold no brace: they are told by the test that may be wrong the other
  // way.
  if ((vectors::MaybeEqualBytes(first, kOpen) | vectors::MaybeEqualBytes(first, kClose) |
       vectors::MaybeEqualBytes(last, kOpen) | vectors::MaybeEqualBytes(last, kClose)) == 0) {
    return {};
  }
  const std::size_t shared = 2 * sizeof(std::uint64_t) - text.size();
  const std::uint64_t unshared =
      shared == sizeof(std::uint64_t) ? 0 : ~std::uint64_t{0} << (8 * shared);
  return {vectors::CountMarks(vectors::EqualBytes(first, kOpen)) +
              vectors::CountMarks(vectors::EqualBytes(last, kOpen) & unshared),
          vectors::CountMarks(vectors::EqualBytes(first, kClose)) +
              vectors::CountMarks(vectors::EqualBytes(last, kClose) & unshared)};
}

inline Braces CountOneByOne(std::string_view text) {
  Braces braces;
  for (const char byte : text) {
    braces.opened += byte == '{' ? 1 : 0;
    braces.closed += byte == '}' ? 1 : 0;
  }
  return braces;
}

// CountBraces with the lanes of V.
template <vectors::Lanes V>
Braces Count(std::string_view text) {
  if (text.size() < sizeof(std::uint64_t)) return CountOneByOne(text);
  if (text.size() < 2 * sizeof(std::uint64_t)) return CountInTwoWords(text);
  return CountWhole<V>(text);
}

}  // namespace count_braces

}  // namespace utils
