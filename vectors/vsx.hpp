// Sixteen byte lanes in a VSX register, the baseline of little-endian POWER8 and later. The
// marks of a compare are one bit a lane, gathered by one bit permute.
#pragma once

#if defined(__powerpc64__) && defined(__POWER8_VECTOR__) && defined(__LITTLE_ENDIAN__)
#include <array>
#include <cstddef>
#include <cstdint>

#include "vectors/lanes.hpp"
#include "vectors/vec_builtins.hpp"

namespace vectors {

struct Vsx : VecBuiltins {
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
  // Each four lanes summed into a word, then the words added up.
  [[gnu::always_inline]] static std::size_t SumLanes(Bytes counts) {
    const __vector unsigned int quarters = vec_sum4s(counts, vec_splats(0u));
    return static_cast<std::size_t>(quarters[0] + quarters[1] + quarters[2] + quarters[3]);
  }
};

static_assert(Lanes<Vsx>);

}  // namespace vectors
#endif
