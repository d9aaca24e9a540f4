// Sixteen byte lanes in an SSE2 register: every x86-64 CPU's, and an i386 CPU's where it has them.
// Each function is built for SSE2 whatever the file's own target, so that a search built for it
// on i386 can take them; on x86-64 that is every function's target.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vectors/lanes.hpp"

namespace vectors {

struct Sse2 {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  using Mask = unsigned;
  static constexpr std::size_t kLanes = 16;
  static constexpr unsigned kMaskBitsPerLane = 1;

  [[gnu::always_inline, gnu::target("sse2")]] static Bytes Load(const char* at) {
    Bytes bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
  }
  [[gnu::always_inline, gnu::target("sse2")]] static Bytes Fill(char byte) {
    return Bytes{} + static_cast<unsigned char>(byte);
  }
  [[gnu::always_inline, gnu::target("sse2")]] static Bytes Equal(Bytes a, Bytes b) {
    return reinterpret_cast<Bytes>(a == b);
  }
  [[gnu::always_inline, gnu::target("sse2")]] static Bytes MaybeEqualPairs(Bytes a, Bytes x,
                                                                           Bytes b, Bytes y) {
    return Equal(a, x) & Equal(b, y);
  }
  [[gnu::always_inline, gnu::target("sse2")]] static Bytes InRange(Bytes bytes, char low,
                                                                   char high) {
    return reinterpret_cast<Bytes>(bytes - Fill(low) <= Fill(static_cast<char>(high - low)));
  }
  [[gnu::always_inline, gnu::target("sse2")]] static bool AnyLane(Bytes bytes) {
    std::uint64_t words[2];
    std::memcpy(&words, &bytes, sizeof words);
    return (words[0] | words[1]) != 0;
  }
  [[gnu::always_inline, gnu::target("sse2")]] static bool AnyMatch(Bytes matches) {
    return Marks(matches) != 0;
  }
  [[gnu::always_inline, gnu::target("sse2")]] static bool AllLanes(Bytes matches) {
    return Marks(matches) == 0xFFFF;
  }
  // One instruction, where the lanes tested as two words took eight.
  [[gnu::always_inline, gnu::target("sse2")]] static Mask Marks(Bytes matches) {
    return static_cast<Mask>(_mm_movemask_epi8(reinterpret_cast<__m128i>(matches)));
  }
  // StepMarksOfRegisters's loop, written here again: a function built for the baseline cannot
  // take those built for SSE2 inline, as i386's search does.
  [[gnu::always_inline, gnu::target("sse2")]] static std::uint64_t StepMarks(
      const std::array<Bytes, 4>& matches) {
    std::uint64_t marks = 0;
    for (std::size_t k = 0; k < matches.size(); ++k) {
      marks |= std::uint64_t{Marks(matches[k])} << (kLanes * k);
    }
    return marks;
  }
  // A match is all ones: taking it away adds one. Each taken away in turn, held so by an empty
  // asm: GCC sums a step's compares first, with a copy of a register for each sum, which two-
  // operand SSE2 needs (the declaration search's filter on 100,000 lines of code: 2.17 million
  // instructions this way, 2.19 summed).
  [[gnu::always_inline, gnu::target("sse2")]] static Bytes AddMatches(Bytes counts, Bytes matches) {
    Bytes sum = counts - matches;
    __asm__("" : "+x"(sum));
    return sum;
  }
  [[gnu::always_inline, gnu::target("sse2")]] static Bytes Weighted(Bytes matches,
                                                                    unsigned char weight) {
    return matches & Fill(static_cast<char>(weight));
  }
  // The sums of each half's lanes against zero, which fit sixteen bits.
  [[gnu::always_inline, gnu::target("sse2")]] static std::size_t SumLanes(Bytes counts) {
    const __m128i sums = _mm_sad_epu8(reinterpret_cast<__m128i>(counts), _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_extract_epi16(sums, 0) + _mm_extract_epi16(sums, 4));
  }
  [[gnu::always_inline, gnu::target("sse2")]] static Bytes FirstLanes(std::size_t count) {
    return Load(reinterpret_cast<const char*>(kFirstLanes.data()) + 32 - count);
  }
};

static_assert(Lanes<Sse2>);

}  // namespace vectors
#endif
