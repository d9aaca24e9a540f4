// Thirty-two byte lanes in an AVX2 register, for the x86-64 CPUs that have them. Each function is
// built for AVX2, so that only code built for it, and run where the CPU has it, can take them.
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vectors/lanes.hpp"

namespace vectors {

// Compares give lanes of 0xFF or 0, which the other functions mask with, subtract as counts, or
// squeeze to one bit a lane through Marks. Bytes go in through Load and Fill, and a step of 64
// bytes takes two registers, whose marks StepMarks joins. No state is kept between calls.
struct Avx2 {
  using Bytes = unsigned char __attribute__((vector_size(32)));
  using Mask = std::uint32_t;
  static constexpr std::size_t kLanes = 32;
  static constexpr unsigned kMaskBitsPerLane = 1;

  [[gnu::always_inline, gnu::target("avx2")]] static Bytes Load(const char* at) {
    Bytes bytes;
    // Copying lets at have any alignment, but all 32 bytes from it must be readable.
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
  }
  [[gnu::always_inline, gnu::target("avx2")]] static Bytes Fill(char byte) {
    return Bytes{} + static_cast<unsigned char>(byte);
  }
  [[gnu::always_inline, gnu::target("avx2")]] static Bytes Equal(Bytes a, Bytes b) {
    return reinterpret_cast<Bytes>(a == b);
  }
  [[gnu::always_inline, gnu::target("avx2")]] static Bytes MaybeEqualPairs(Bytes a, Bytes x,
                                                                           Bytes b, Bytes y) {
    // Exact here, though the concept lets a kind mark extra lanes.
    return Equal(a, x) & Equal(b, y);
  }
  [[gnu::always_inline, gnu::target("avx2")]] static Bytes InRange(Bytes bytes, char low,
                                                                   char high) {
    // One unsigned compare tests both bounds, as a byte below low wraps round to a large value:
    // for 9 to 13, byte 8 becomes 255, which is above 4.
    return reinterpret_cast<Bytes>(bytes - Fill(low) <= Fill(static_cast<char>(high - low)));
  }
  [[gnu::always_inline, gnu::target("avx2")]] static bool AnyLane(Bytes bytes) {
    const auto bits = reinterpret_cast<__m256i>(bytes);
    // testz gives 1 only when every bit is zero.
    return _mm256_testz_si256(bits, bits) == 0;
  }
  [[gnu::always_inline, gnu::target("avx2")]] static bool AnyMatch(Bytes matches) {
    return AnyLane(matches);
  }
  [[gnu::always_inline, gnu::target("avx2")]] static bool AllLanes(Bytes matches) {
    return Marks(matches) == 0xFFFFFFFF;
  }
  [[gnu::always_inline, gnu::target("avx2")]] static Mask Marks(Bytes matches) {
    return static_cast<Mask>(_mm256_movemask_epi8(reinterpret_cast<__m256i>(matches)));
  }
  [[gnu::always_inline, gnu::target("avx2")]] static std::uint64_t StepMarks(
      const std::array<Bytes, 2>& matches) {
    // Widened before the shift, since shifting a 32-bit mask by 32 is undefined.
    return std::uint64_t{Marks(matches[0])} | std::uint64_t{Marks(matches[1])} << kLanes;
  }
  // A match is all ones: taking it away adds one.
  [[gnu::always_inline, gnu::target("avx2")]] static Bytes AddMatches(Bytes counts, Bytes matches) {
    // A lane wraps past 255, so sum the counts before a 256th match can be added.
    return counts - matches;
  }
  [[gnu::always_inline, gnu::target("avx2")]] static Bytes Weighted(Bytes matches,
                                                                    unsigned char weight) {
    return matches & Fill(static_cast<char>(weight));
  }
  // The sums of each quarter's lanes against zero, which fit sixteen bits.
  [[gnu::always_inline, gnu::target("avx2")]] static std::size_t SumLanes(Bytes counts) {
    const __m256i sums = _mm256_sad_epu8(reinterpret_cast<__m256i>(counts), _mm256_setzero_si256());
    const __m128i halves =
        _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    // Each half sums 16 lanes, at most 4080, so its lowest 16-bit word holds it whole.
    return static_cast<std::size_t>(_mm_extract_epi16(halves, 0) + _mm_extract_epi16(halves, 4));
  }
  [[gnu::always_inline, gnu::target("avx2")]] static Bytes FirstLanes(std::size_t count) {
    // A count of 5 loads from index 27: five bytes of 0xFF, then 27 zeros. A count above 32 would
    // start before the table.
    return Load(reinterpret_cast<const char*>(kFirstLanes.data()) + 32 - count);
  }
};

static_assert(Lanes<Avx2>);

}  // namespace vectors
#endif
