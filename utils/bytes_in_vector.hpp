// Bytes of a text tested sixteen at a time in a vector, SSE2's on every x86-64 CPU, written with
// the compiler's generic vector operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "utils/bytes_in_word.hpp"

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

// The first lane of lanes, each all ones or nothing, that is all ones; 16 where none is.
[[gnu::always_inline]] inline std::size_t FirstLane(const Bytes16& lanes) {
  std::uint64_t words[2];
  std::memcpy(&words, &lanes, sizeof words);
  if (words[0] != 0) return FirstMark(words[0]);
  return words[1] != 0 ? 8 + FirstMark(words[1]) : sizeof(Bytes16);
}

// 16 lanes of all ones, then 16 of nothing: loaded from 16 - k on, the first k lanes are kept.
inline constexpr unsigned char kFirstLanes[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};

[[gnu::always_inline]] inline Bytes16 FirstLanes(std::size_t count) {
  return LoadVector(kFirstLanes + sizeof(Bytes16) - count);
}

}  // namespace utils
