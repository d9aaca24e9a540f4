// Sixteen byte lanes in a register of the vector facility with z14's first enhancements, which
// the Debian baseline lacks: only a file built for z14 includes it. The enhancements add a bit
// permute, which takes a compare's marks in one instruction, where z13 sums weighted lanes.
#pragma once

#if defined(__s390x__) && defined(__VEC__) && __ARCH__ >= 12
#include <array>
#include <cstdint>

#include "vectors/lanes.hpp"
#include "vectors/z13.hpp"

namespace vectors {

struct Z14 : Z13 {
  // The permute sets the low 16 bits of its first doubleword to the bits at the places given,
  // the register's first bit place 0, the first place given the highest: the places of the
  // lanes' top bits, the last lane's first, give lane k bit k.
  [[gnu::always_inline]] static Mask Marks(Bytes matches) {
    const Bytes places = {120, 112, 104, 96, 88, 80, 72, 64, 56, 48, 40, 32, 24, 16, 8, 0};
    return static_cast<Mask>(vec_bperm_u128(matches, places)[0]);
  }
  [[gnu::always_inline]] static std::uint64_t StepMarks(const std::array<Bytes, 4>& matches) {
    return StepMarksOfRegisters<Z14>(matches);
  }
};

static_assert(Lanes<Z14>);

}  // namespace vectors
#endif
