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
  [[gnu::always_inline]] static Mask Marks(Bytes matches) {
    return static_cast<Mask>(reinterpret_cast<__vector unsigned long long>(Permuted(matches))[0]);
  }
  // A step's marks: each register's permuted into its low 16 bits, bytes 6 and 7, then those
  // halfwords gathered into the first doubleword by three byte permutes, the first register's
  // lowest, where taking each out to be shifted and merged took four instructions a register.
  [[gnu::always_inline]] static std::uint64_t StepMarks(const std::array<Bytes, 4>& matches) {
    std::array<Bytes, 4> marks;
    for (std::size_t k = 0; k < marks.size(); ++k) marks[k] = Permuted(matches[k]);
    // Bytes 4 and 5 from the second register's 6 and 7, 6 and 7 from the first's.
    const Bytes low = vec_perm(marks[0], marks[1], Bytes{0, 0, 0, 0, 22, 23, 6, 7});
    // Bytes 0 and 1 from the fourth register's 6 and 7, 2 and 3 from the third's.
    const Bytes high = vec_perm(marks[2], marks[3], Bytes{22, 23, 6, 7});
    const Bytes all = vec_perm(high, low, Bytes{0, 1, 2, 3, 20, 21, 22, 23});
    return reinterpret_cast<__vector unsigned long long>(all)[0];
  }

 private:
  // The register's marks in the low 16 bits of its first doubleword, the rest zero. The permute
  // takes the bits at the places given, the register's first bit place 0, the first place given
  // the highest: the places of the lanes' top bits, the last lane's first, give lane k bit k.
  [[gnu::always_inline]] static Bytes Permuted(Bytes matches) {
    const Bytes places = {120, 112, 104, 96, 88, 80, 72, 64, 56, 48, 40, 32, 24, 16, 8, 0};
    return reinterpret_cast<Bytes>(vec_bperm_u128(matches, places));
  }
};

static_assert(Lanes<Z14>);

}  // namespace vectors
#endif
