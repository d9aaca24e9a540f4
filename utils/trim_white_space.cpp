#include "utils/trim_white_space.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "utils/is_white_space.hpp"
#include "vectors/native.hpp"

namespace utils {

namespace {

// The white space characters of two and three bytes, recognised by their bytes rather than
// decoded: a lead byte and its continuation bytes index one bit. Decoding each character took
// 4.5 x cat -n on lines padded with them, this 1.05 (0.94 with the rest of the body's work cut
// since). The table is made from IsWhiteSpace, and a bit stands only for the one well-formed
// encoding of its character, so overlong forms and surrogates are no white space, as decoding
// has them.
struct WhiteSpaceBits {
  // By the lead byte's low 5 bits, then the continuation's low 6: characters below U+0800.
  std::uint64_t two[32];
  // By the lead byte's low 4 bits and the first continuation's low 6, then the second's.
  std::uint64_t three[16][64];
};

static_assert(kHighestWhiteSpace <= 0xFFFF, "a white space character takes at most three bytes");

constexpr WhiteSpaceBits MakeWhiteSpaceBits() {
  WhiteSpaceBits bits{};
  for (char32_t c = 0x80; c <= kHighestWhiteSpace; ++c) {
    if (!IsWhiteSpace(c)) continue;
    if (c < 0x800) {
      bits.two[c >> 6] |= std::uint64_t{1} << (c & 63);
    } else {
      bits.three[c >> 12][(c >> 6) & 63] |= std::uint64_t{1} << (c & 63);
    }
  }
  return bits;
}

constexpr WhiteSpaceBits kWhiteSpaceBits = MakeWhiteSpaceBits();

unsigned Byte(char byte) { return static_cast<unsigned char>(byte); }
bool IsContinuation(unsigned byte) { return (byte & 0xC0) == 0x80; }

// The lead byte's range tells the length; the table, the continuation bytes' low bits.
bool IsTwoByteWhiteSpace(unsigned lead, unsigned next) {
  return IsContinuation(next) && ((kWhiteSpaceBits.two[lead & 31] >> (next & 63)) & 1) != 0;
}

bool IsThreeByteWhiteSpace(unsigned lead, unsigned second, unsigned third) {
  return ((second | third << 8) & 0xC0C0) == 0x8080 &&
         ((kWhiteSpaceBits.three[lead & 15][second & 63] >> (third & 63)) & 1) != 0;
}

// A byte below 0x80 is a character of its own, whatever surrounds it.
bool IsAsciiWhiteSpace(char byte) { return Byte(byte) < 0x80 && IsWhiteSpace(Byte(byte)); }

using V = vectors::Native;
using Mask = V::Mask;

// The lanes that hold ASCII white space: tab to carriage return, and space.
V::Bytes AsciiWhiteSpaceIn(V::Bytes bytes) {
  static_assert(IsWhiteSpace(' ') && IsWhiteSpace('\t') && IsWhiteSpace('\r') &&
                    !IsWhiteSpace('\x08') && !IsWhiteSpace('\x0E'),
                "the lanes' white space is IsWhiteSpace's");
  return V::Equal(bytes, V::Fill(' ')) | V::InRange(bytes, '\t', '\r');
}

// Every lane's mark.
Mask EveryLane() { return V::Marks(V::FirstLanes(V::kLanes)); }

constexpr unsigned kLane = V::kMaskBitsPerLane;

// The bytes of an ASCII run's step: a whole number of registers.
constexpr std::ptrdiff_t kAsciiStep = 16;
static_assert(kAsciiStep % V::kLanes == 0, "an ASCII step is whole registers");

// The run of ASCII white space from first, a step at a time while a step's bytes are left: where
// it ends, at the first byte of a step that is not such white space, or where fewer are left.
const char* AsciiWhiteSpaceRunFromFront(const char* first, const char* last) {
  for (; last - first >= kAsciiStep; first += kAsciiStep) {
    for (std::ptrdiff_t k = 0; k < kAsciiStep; k += V::kLanes) {
      const Mask others = ~V::Marks(AsciiWhiteSpaceIn(V::Load(first + k))) & EveryLane();
      if (others != 0) return first + k + vectors::FirstLane<V>(others);
    }
  }
  return first;
}

// The same from last backwards, where it ends after the last byte of a step that is not.
const char* AsciiWhiteSpaceRunFromBack(const char* first, const char* last) {
  for (; last - first >= kAsciiStep; last -= kAsciiStep) {
    for (std::ptrdiff_t k = kAsciiStep - V::kLanes; k >= 0; k -= V::kLanes) {
      const Mask others =
          ~V::Marks(AsciiWhiteSpaceIn(V::Load(last - kAsciiStep + k))) & EveryLane();
      if (others != 0) {
        return last - kAsciiStep + k +
               static_cast<std::size_t>(std::bit_width(others) - 1) / kLane + 1;
      }
    }
  }
  return last;
}

V::Bytes Is(V::Bytes bytes, unsigned char byte) {
  return V::Equal(bytes, V::Fill(static_cast<char>(byte)));
}

// U+0085 and U+00A0.
V::Bytes TwoByteWhiteSpaceIn(V::Bytes lead, V::Bytes second) {
  return Is(lead, 0xC2) & (Is(second, 0x85) | Is(second, 0xA0));
}

// U+2000 to U+200A, U+2028, U+2029 and U+202F: E2 80, then 80 to 8A, A8, A9 or AF; U+205F: E2 81
// 9F; U+1680: E1 9A 80; U+3000: E3 80 80. A test holds them to IsWhiteSpace for every character.
V::Bytes ThreeByteWhiteSpaceIn(V::Bytes lead, V::Bytes second, V::Bytes third) {
  // The third byte's low six bits, for the lanes' ranges, which go up to 0x7F.
  const V::Bytes low = third ^ V::Fill(static_cast<char>(0x80));
  const V::Bytes after2080 =
      V::InRange(low, 0x00, 0x0A) | Is(third | V::Fill(1), 0xA9) | Is(third, 0xAF);
  const V::Bytes second80 = Is(second, 0x80);
  const V::Bytes third80 = Is(third, 0x80);
  const V::Bytes e2 =
      Is(lead, 0xE2) & ((second80 & after2080) | (Is(second, 0x81) & Is(third, 0x9F)));
  const V::Bytes e1 = Is(lead, 0xE1) & Is(second, 0x9A) & third80;
  const V::Bytes e3 = Is(lead, 0xE3) & second80 & third80;
  return e2 | e1 | e3;
}

// Whether runs of any white space go by steps and registers. Not in a word of eight lanes, whose
// compares take five operations each: on s390x, lines padded with characters of two and three
// bytes took 4,480 instructions a line that way, where a character at a time takes 2,510.
constexpr bool kRunsOfAnyWhiteSpace = V::kLanes >= 16;

// Whether a run taken a register at a time may go on from byte, the first after a character of
// two or three bytes, or from the back the last before one: where no white space character starts
// (or ends) with it, most words' case, it takes no register's test.
bool RunMayStartAt(char byte) {
  if constexpr (kRunsOfAnyWhiteSpace) return MayStartWhiteSpace(byte);
  return IsAsciiWhiteSpace(byte);
}

bool RunMayEndAt(char byte) {
  if constexpr (kRunsOfAnyWhiteSpace) return MayEndWhiteSpace(byte);
  return IsAsciiWhiteSpace(byte);
}

// The bytes that the registers of a run's step read: a register, and two bytes past it.
constexpr std::ptrdiff_t kReach = V::kLanes + 2;

// The lanes of a register where a white space character stands, by its length.
struct Characters {
  V::Bytes ascii;
  V::Bytes two;
  V::Bytes three;
};

// Those that start at each lane of the register at at, and those that end at each.
Characters StartingAt(const char* at) {
  const V::Bytes bytes = V::Load(at);
  const V::Bytes next = V::Load(at + 1);
  return {AsciiWhiteSpaceIn(bytes), TwoByteWhiteSpaceIn(bytes, next),
          ThreeByteWhiteSpaceIn(bytes, next, V::Load(at + 2))};
}

Characters EndingAt(const char* at) {
  const V::Bytes bytes = V::Load(at);
  const V::Bytes before = V::Load(at - 1);
  return {AsciiWhiteSpaceIn(bytes), TwoByteWhiteSpaceIn(before, bytes),
          ThreeByteWhiteSpaceIn(V::Load(at - 2), before, bytes)};
}

// Where a run of white space ends, or where a pass over it stopped short, at a character's start
// (from the back, its end).
struct RunStop {
  const char* at;
  bool ended;
};

constexpr std::ptrdiff_t kStep = vectors::kStep;
// The bytes that a run's step reads: a step, and two bytes past it.
constexpr std::ptrdiff_t kStepReach = kStep + 2;
constexpr std::uint64_t kAllBytes = ~std::uint64_t{0};

// The marks of the places where a white space character stands, by its length: a register's
// lanes' marks, or a step's bits, one a byte.
template <typename Marks>
struct CharacterMarks {
  Marks ascii;
  Marks two;
  Marks three;
};

template <Characters (*LanesAt)(const char*)>
CharacterMarks<Mask> RegisterOf(const char* at) {
  const Characters lanes = LanesAt(at);
  return {V::Marks(lanes.ascii), V::Marks(lanes.two), V::Marks(lanes.three)};
}

template <Characters (*LanesAt)(const char*)>
CharacterMarks<std::uint64_t> StepOf(const char* step) {
  std::array<V::Bytes, kStep / V::kLanes> ascii, two, three;
  for (std::size_t k = 0; k < ascii.size(); ++k) {
    const Characters lanes = LanesAt(step + k * V::kLanes);
    ascii[k] = lanes.ascii;
    two[k] = lanes.two;
    three[k] = lanes.three;
  }
  return {V::StepMarks(ascii), V::StepMarks(two), V::StepMarks(three)};
}

// The run from first, a character's start, 64 bytes a step while kStepReach bytes are left, each
// step's characters told by their starts, one bit a byte, so that no step's loads wait on where
// the one before ended, as a register's do. The characters that start in a step and go on into
// the next cover its first one or two bytes. A step of ASCII white space alone hands the run to
// the ASCII steps.
RunStop WhiteSpaceStepsFromFront(const char* first, const char* last) {
  std::uint64_t carried = 0;
  while (last - first >= kStepReach) {
    const auto [ascii, twos, threes] = StepOf<StartingAt>(first);
    const std::uint64_t covered =
        carried | ascii | twos | twos << 1 | threes | threes << 1 | threes << 2;
    if (covered != kAllBytes) return {first + std::countr_one(covered), true};
    carried = (twos | threes) >> 63 | (threes >> 62 & 1) | (threes >> 63) << 1;
    first += kStep;
    if ((twos | threes) == 0) first = AsciiWhiteSpaceRunFromFront(first, last);
  }
  return {first + std::bit_width(carried), false};
}

// The same from last, a character's end, backwards, each step's characters told by their ends:
// those that end in a step and start in the one before cover its last one or two bytes.
RunStop WhiteSpaceStepsFromBack(const char* first, const char* last) {
  std::uint64_t carried = 0;
  while (last - first >= kStepReach) {
    const char* const step = last - kStep;
    const auto [ascii, twos, threes] = StepOf<EndingAt>(step);
    const std::uint64_t covered =
        carried | ascii | twos | twos >> 1 | threes | threes >> 1 | threes >> 2;
    if (covered != kAllBytes) return {last - std::countl_one(covered), true};
    carried = (twos | threes | threes >> 1) << 63 | threes << 62;
    last = step;
    if ((twos | threes) == 0) last = AsciiWhiteSpaceRunFromBack(first, last);
  }
  return {last - std::popcount(carried), false};
}

// The run of white space from first, a character's start, a register at a time while kReach
// bytes are left: where it ends, or, where fewer are left, a character's start in it. Valid UTF-8
// synchronises on any lead byte, so a byte is in the run just where a white space character that
// starts in the register covers it, and the first byte that none covers ends the run.
// A register of ASCII white space alone hands the run to the ASCII steps, for a long indent.
[[gnu::noinline]] const char* WhiteSpaceRunFromFront(const char* first, const char* last) {
  if (!kRunsOfAnyWhiteSpace) return AsciiWhiteSpaceRunFromFront(first, last);
  const RunStop steps = WhiteSpaceStepsFromFront(first, last);
  if (steps.ended) return steps.at;
  first = steps.at;
  for (;;) {
    if (last - first < kReach) return first;
    const auto [ascii, two, three] = RegisterOf<StartingAt>(first);
    const Mask covered = ascii | two | two << kLane | three | three << kLane | three << 2 * kLane;
    if (const Mask uncovered = ~covered & EveryLane()) {
      return first + vectors::FirstLane<V>(uncovered);
    }
    if ((two | three) == 0) {
      first = AsciiWhiteSpaceRunFromFront(first + V::kLanes, last);
      continue;
    }
    // Every lane is covered: on past the last character that starts in the register.
    const auto topBit = static_cast<unsigned>(std::bit_width(ascii | two | three)) - 1;
    const Mask top = Mask{1} << topBit;
    const std::size_t length = (three & top) != 0 ? 3 : (two & top) != 0 ? 2 : 1;
    first += topBit / kLane + length;
  }
}

// The same from last, a character's end, backwards: a byte is in the run just where a white
// space character that ends in the register covers it.
[[gnu::noinline]] const char* WhiteSpaceRunFromBack(const char* first, const char* last) {
  if (!kRunsOfAnyWhiteSpace) return AsciiWhiteSpaceRunFromBack(first, last);
  const RunStop steps = WhiteSpaceStepsFromBack(first, last);
  if (steps.ended) return steps.at;
  last = steps.at;
  for (;;) {
    if (last - first < kReach) return last;
    const char* const at = last - V::kLanes;
    const auto [ascii, two, three] = RegisterOf<EndingAt>(at);
    const Mask covered = ascii | two | two >> kLane | three | three >> kLane | three >> 2 * kLane;
    if (const Mask uncovered = ~covered & EveryLane()) {
      return at + static_cast<std::size_t>(std::bit_width(uncovered) - 1) / kLane + 1;
    }
    if ((two | three) == 0) {
      last = AsciiWhiteSpaceRunFromBack(first, at);
      continue;
    }
    // Every lane is covered: back before the first character that ends in the register.
    const Mask ends = ascii | two | three;
    const Mask bottom = ends & (~ends + 1);
    const std::size_t length = (three & bottom) != 0 ? 3 : (two & bottom) != 0 ? 2 : 1;
    last = at + vectors::FirstLane<V>(ends) + 1 - length;
  }
}

// The length of the white space character of two or three bytes at first, or 0. Its lead byte
// is told once, by its range: testing each length in turn took 9 % more of the trim's work on
// lines padded with such characters.
std::size_t LeadingWhiteSpaceChar(const char* first, const char* last) {
  const unsigned lead = Byte(first[0]);
  if (lead >= 0xF0) return 0;
  if (lead >= 0xE0) {
    return last - first >= 3 && IsThreeByteWhiteSpace(lead, Byte(first[1]), Byte(first[2])) ? 3 : 0;
  }
  if (lead >= 0xC0) return last - first >= 2 && IsTwoByteWhiteSpace(lead, Byte(first[1])) ? 2 : 0;
  return 0;
}

// The length of the white space character of two or three bytes that ends at last, or 0. A
// character that ends the text starts at a byte that is no continuation byte, and reading from
// the front takes every such byte as a start, so the last few bytes alone tell the same
// character that reading from the front would: a continuation byte before the last one leaves
// only three bytes, and a lead byte there only two.
std::size_t TrailingWhiteSpaceChar(const char* first, const char* last) {
  const unsigned end = Byte(last[-1]);
  if (!IsContinuation(end) || last - first < 2) return 0;
  const unsigned before = Byte(last[-2]);
  if (IsContinuation(before)) {
    if (last - first < 3) return 0;
    const unsigned lead = Byte(last[-3]);
    return (lead & 0xF0) == 0xE0 && IsThreeByteWhiteSpace(lead, before, end) ? 3 : 0;
  }
  return (before & 0xE0) == 0xC0 && IsTwoByteWhiteSpace(before, end) ? 2 : 0;
}

}  // namespace

std::string_view TrimWhiteSpaceAtEnds(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // Padding, most lines' ASCII white space, 16 bytes a step; after a character of two or three
  // bytes, any white space a register a step; the rest a character at a time, ASCII a byte, one
  // of two or three bytes by its bytes.
  first = AsciiWhiteSpaceRunFromFront(first, last);
  while (first != last) {
    if (IsAsciiWhiteSpace(*first)) {
      ++first;
    } else if (const std::size_t length = LeadingWhiteSpaceChar(first, last)) {
      first += length;
      if (first != last && RunMayStartAt(*first)) first = WhiteSpaceRunFromFront(first, last);
    } else {
      break;
    }
  }
  last = AsciiWhiteSpaceRunFromBack(first, last);
  while (first != last) {
    if (IsAsciiWhiteSpace(last[-1])) {
      --last;
    } else if (const std::size_t length = TrailingWhiteSpaceChar(first, last)) {
      last -= length;
      if (first != last && RunMayEndAt(last[-1])) last = WhiteSpaceRunFromBack(first, last);
    } else {
      break;
    }
  }
  return {first, static_cast<std::size_t>(last - first)};
}

}  // namespace utils
