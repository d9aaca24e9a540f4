// Bytes of a text tested sixteen at a time in a vector, SSE2's on every x86-64 CPU, written with
// the compiler's generic vector operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "utils/bytes_in_word.hpp"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace utils {

using Bytes16 = unsigned char __attribute__((vector_size(16)));

// Inline and always so: a vector may not be passed by value to a function built without the
// vector's instructions.
[[gnu::always_inline]] inline Bytes16 LoadVector(const void* at) {
  Bytes16 bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

[[gnu::always_inline]] inline Bytes16 Filled(char byte) {
  Bytes16 bytes;
  std::memset(&bytes, byte, sizeof bytes);
  return bytes;
}

[[gnu::always_inline]] inline bool Any(const Bytes16& lanes) {
  std::uint64_t words[2];
  std::memcpy(&words, &lanes, sizeof words);
  return (words[0] | words[1]) != 0;
}

// The top bit of each lane of lanes, the first lane's lowest: with SSE2 one instruction, where
// the lanes tested as two words took eight.
[[gnu::always_inline]] inline unsigned LaneBits(const Bytes16& lanes) {
#if defined(__x86_64__)
  return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(lanes)));
#else
  unsigned bits = 0;
  for (std::size_t k = 0; k < sizeof(Bytes16); ++k)
    bits |= static_cast<unsigned>(lanes[k] >> 7) << k;
  return bits;
#endif
}

// 16 lanes of all ones, then 16 of nothing: loaded from 16 - k on, the first k lanes are kept.
inline constexpr unsigned char kFirstLanes[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};

[[gnu::always_inline]] inline Bytes16 FirstLanes(std::size_t count) {
  return LoadVector(kFirstLanes + sizeof(Bytes16) - count);
}

}  // namespace utils
