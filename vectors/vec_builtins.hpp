// What the vector units of POWER and of z write alike: sixteen byte lanes of the compiler's
// vector type, its operators, and the vec_ builtins that both units' headers define the same.
// vsx.hpp and z13.hpp each add the marks and the sums, which the two units make differently.
#pragma once

#if (defined(__powerpc64__) && defined(__POWER8_VECTOR__) && defined(__LITTLE_ENDIAN__)) || \
    (defined(__s390x__) && defined(__VEC__))
#if defined(__s390x__)
#include <vecintrin.h>
#else
#include <altivec.h>
#endif

#include <cstddef>
#include <cstring>

#include "vectors/lanes.hpp"

namespace vectors {

struct VecBuiltins {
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
  [[gnu::always_inline]] static Bytes MaybeEqualPairs(Bytes a, Bytes x, Bytes b, Bytes y) {
    return Equal(a, x) & Equal(b, y);
  }
  [[gnu::always_inline]] static Bytes InRange(Bytes bytes, char low, char high) {
    return reinterpret_cast<Bytes>(
        vec_cmple(bytes - Fill(low), Fill(static_cast<char>(high - low))));
  }
  [[gnu::always_inline]] static bool AnyLane(Bytes bytes) {
    return vec_any_ne(bytes, vec_splats(static_cast<unsigned char>(0)));
  }
  [[gnu::always_inline]] static bool AnyMatch(Bytes matches) { return AnyLane(matches); }
  [[gnu::always_inline]] static bool AllLanes(Bytes matches) {
    return vec_all_eq(matches, vec_splats(static_cast<unsigned char>(0xFF)));
  }
  // A match is all ones: taking it away adds one.
  [[gnu::always_inline]] static Bytes AddMatches(Bytes counts, Bytes matches) {
    return counts - matches;
  }
  [[gnu::always_inline]] static Bytes Weighted(Bytes matches, unsigned char weight) {
    return matches & Fill(static_cast<char>(weight));
  }
  [[gnu::always_inline]] static Bytes FirstLanes(std::size_t count) {
    return Load(reinterpret_cast<const char*>(kFirstLanes.data()) + 32 - count);
  }
};

}  // namespace vectors
#endif
