// Sixteen byte lanes in a register of the vector facility of z13 and later s390x CPUs, which the
// Debian baseline lacks: only a file built for z13 includes it. The first lane is the register's
// first element, as the load takes it from memory. z13 has no bit gather: the marks of a compare
// are its lanes weighted by their bits and summed, a doubleword of eight lanes at a time.
#pragma once

#if defined(__s390x__) && defined(__VEC__)
#include <array>
#include <cstddef>
#include <cstdint>

#include "vectors/lanes.hpp"
#include "vectors/vec_builtins.hpp"

namespace vectors {

struct Z13 : VecBuiltins {
  // The declaration search keeps the compare of a step its filter picked inline: out of line, it
  // took 2.03 million instructions on 100,000 lines of code, 1.79 inline, where every other kind
  // measured took as many or fewer out of line.
  static constexpr bool kCandidateCompareInline = true;

  // Lane k keeps bit k % 8 of its byte; the sums of the two doublewords are then the marks of
  // their eight lanes each.
  [[gnu::always_inline]] static Mask Marks(Bytes matches) {
    const Bytes bits = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const __vector unsigned long long halves = Doublewords(matches & bits);
    return static_cast<Mask>(halves[0] | halves[1] << 8);
  }
  [[gnu::always_inline]] static std::uint64_t StepMarks(const std::array<Bytes, 4>& matches) {
    return StepMarksOfRegisters<Z13>(matches);
  }
  [[gnu::always_inline]] static std::size_t SumLanes(Bytes counts) {
    const __vector unsigned long long halves = Doublewords(counts);
    return static_cast<std::size_t>(halves[0] + halves[1]);
  }

 private:
  // The sums of each doubleword's eight lanes: of each four into a word, then of each two words.
  [[gnu::always_inline]] static __vector unsigned long long Doublewords(Bytes bytes) {
    const __vector unsigned int zero = vec_splats(0u);
    return vec_sum2(vec_sum4(bytes, reinterpret_cast<Bytes>(zero)), zero);
  }
};

static_assert(Lanes<Z13>);

}  // namespace vectors
#endif
