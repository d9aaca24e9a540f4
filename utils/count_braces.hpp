// The "{" and "}" bytes of a line, counted together.
#pragma once

#include <cstddef>
#include <string_view>

#include "utils/bytes_in_vector.hpp"
#include "utils/sum_lanes.hpp"

namespace utils {

struct Braces {
  std::size_t opened = 0;
  std::size_t closed = 0;
};

// One pass of 16-byte vector compares for both, the last bytes in the vector that ends the text;
// a text of 8 to 15 bytes in two words of 8, and a shorter one a byte at a time. The cost is the
// line's length whatever its braces: a memchr an occurrence took 5.5 x cat -n on lines of 2,000
// brace pairs, this 0.34; and two calls a line cost more than the whole split on short ones.
Braces CountBraces(std::string_view text);

// The start of a line as BracesToShortLf finds it: where found, the line's length before its LF;
// otherwise the bytes passed, none of them an LF. The braces are those bytes'.
struct ShortLine {
  bool found = false;
  std::size_t length = 0;
  Braces braces;
};

namespace count_braces {

// The braces among the lanes of bytes that keep marks.
[[gnu::always_inline]] inline Braces Among(const Bytes16& bytes, const Bytes16& keep) {
  const Bytes16 opened = reinterpret_cast<Bytes16>(bytes == Filled('{')) & keep;
  const Bytes16 closed = reinterpret_cast<Bytes16>(bytes == Filled('}')) & keep;
  // A "{" lane holds 1 and a "}" lane 32, so that one sum of the lanes holds both counts, the
  // opened at most 16 and so below 32: half the work of a sum each.
  constexpr unsigned char kClosedUnit = 32;
  const std::size_t sum = SumLanes((opened & Filled(1)) | (closed & Filled(kClosedUnit)));
  return {sum % kClosedUnit, sum / kClosedUnit};
}

}  // namespace count_braces

// The line that text starts with, where its LF stands in the first four vectors of text, found
// and its braces counted in one pass of them: most lines of a struct, whose LF a call to memchr
// and a count of braces after it each took a pass and a call, 45 instructions a line more on
// short fields. A longer line, or one whose LF stands past the last whole vector of text, is not
// found: its search and count go on after the bytes passed, which are no more than 64, and
// start anew only where the line's end is yet to be read.
//
// The counts are held apart, and the line made where it is returned: made first and filled in,
// it was kept in memory, and every line's counts were read back from there.
[[gnu::always_inline]] inline ShortLine BracesToShortLf(std::string_view text) {
  constexpr std::size_t kVectors = 4;
  std::size_t opened = 0;
  std::size_t closed = 0;
  std::size_t at = 0;
  for (; at < kVectors * sizeof(Bytes16) && text.size() - at >= sizeof(Bytes16);
       at += sizeof(Bytes16)) {
    const Bytes16 bytes = LoadVector(text.data() + at);
    const unsigned lfs = LaneBits(reinterpret_cast<Bytes16>(bytes == Filled('\n')));
    const unsigned braces =
        LaneBits(reinterpret_cast<Bytes16>((bytes == Filled('{')) | (bytes == Filled('}'))));
    // The lanes before the first LF; all of them where there is none. Most lines of a struct
    // hold no brace: they are told by this one test.
    if ((braces & ((lfs & -lfs) - 1)) != 0) {
      const std::size_t lf =
          lfs != 0 ? static_cast<std::size_t>(__builtin_ctz(lfs)) : sizeof(Bytes16);
      const Braces among = count_braces::Among(bytes, FirstLanes(lf));
      opened += among.opened;
      closed += among.closed;
    }
    if (lfs != 0) {
      return {.found = true,
              .length = at + static_cast<std::size_t>(__builtin_ctz(lfs)),
              .braces = {opened, closed}};
    }
  }
  return {.found = false, .length = at, .braces = {opened, closed}};
}

}  // namespace utils
