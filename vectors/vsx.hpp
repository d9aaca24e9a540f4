// Sixteen byte lanes in a VSX register, the baseline of little-endian POWER8 and later. The
// marks of a compare are one bit a lane, gathered by one bit permute.
#pragma once

#if defined(__powerpc64__) && defined(__POWER8_VECTOR__) && defined(__LITTLE_ENDIAN__)
#include <altivec.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vectors/lanes.hpp"

namespace vectors {

struct Vsx {
  using Bytes = __vector unsigned char;
  using Mask = unsigned;
  static constexpr std::size_t kLanes = 16;
  static constexpr unsigned kMaskBitsPerLane = 1;

  [[gnu::always_inline]] static Bytes Load(const char* at) {
    Bytes bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
  }
  [[gnu::always_inline]] static Bytes Fill(char byte) {
    return vec_splats(static_cast<unsigned char>(byte));
  }
  [[gnu::always_inline]] static Bytes Equal(Bytes a, Bytes b) {
    return reinterpret_cast<Bytes>(vec_cmpeq(a, b));
  }
  [[gnu::always_inline]] static Bytes MaybeEqual(Bytes a, Bytes b) { return Equal(a, b); }
  [[gnu::always_inline]] static Bytes InRange(Bytes bytes, char low, char high) {
    return reinterpret_cast<Bytes>(
        vec_cmple(vec_sub(bytes, Fill(low)), Fill(static_cast<char>(high - low))));
  }
  [[gnu::always_inline]] static bool AnyLane(Bytes bytes) {
    return vec_any_ne(bytes, vec_splats(static_cast<unsigned char>(0)));
  }
  [[gnu::always_inline]] static bool AnyMatch(Bytes matches) { return AnyLane(matches); }
  [[gnu::always_inline]] static bool AllLanes(Bytes matches) {
    return vec_all_eq(matches, vec_splats(static_cast<unsigned char>(0xFF)));
  }
  // The bit permute takes the bit each byte of its second operand numbers, the register's first
  // bit the highest, into sixteen bits of the high doubleword, the first byte's the highest. The
  // lanes stand in the register from the last to the first: lane k's top bit is bit 8 (15 - k).
  [[gnu::always_inline]] static Mask Marks(Bytes matches) {
    const Bytes topBits = {120, 112, 104, 96, 88, 80, 72, 64, 56, 48, 40, 32, 24, 16, 8, 0};
    const auto gathered =
        reinterpret_cast<__vector unsigned long long>(vec_vbpermq(matches, topBits));
    return static_cast<Mask>(gathered[1]);
  }
  [[gnu::always_inline]] static std::uint64_t StepMarks(const std::array<Bytes, 4>& matches) {
    return StepMarksOfRegisters<Vsx>(matches);
  }
  // A match is all ones: taking it away adds one.
  [[gnu::always_inline]] static Bytes AddMatches(Bytes counts, Bytes matches) {
    return vec_sub(counts, matches);
  }
  [[gnu::always_inline]] static Bytes Weighted(Bytes matches, unsigned char weight) {
    return vec_and(matches, Fill(static_cast<char>(weight)));
  }
  // Each four lanes summed into a word, then the words added up.
  [[gnu::always_inline]] static std::size_t SumLanes(Bytes counts) {
    const __vector unsigned int quarters = vec_sum4s(counts, vec_splats(0u));
    return static_cast<std::size_t>(quarters[0] + quarters[1] + quarters[2] + quarters[3]);
  }
  [[gnu::always_inline]] static Bytes FirstLanes(std::size_t count) {
    return Load(reinterpret_cast<const char*>(kFirstLanes.data()) + 32 - count);
  }
};

static_assert(Lanes<Vsx>);

}  // namespace vectors
#endif
