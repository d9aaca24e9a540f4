// The sum of the byte lanes of a vector of counts, for the scans that count bytes a vector at a
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace utils {

// Byte pairs summed into 16-bit lanes, which cannot overflow, then those added up. Inline and
// always so: a vector may not be passed by value to a function built without the vector's
// instructions.
template <typename Bytes>
[[gnu::always_inline]] inline std::size_t SumLanes(const Bytes& lanes) {
  constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FF;
  constexpr std::uint64_t kEachPair = 0x0001000100010001;
  std::uint64_t words[sizeof(Bytes) / sizeof(std::uint64_t)];
  std::memcpy(&words, &lanes, sizeof words);
  std::size_t sum = 0;
  for (const std::uint64_t word : words) {
    const std::uint64_t pairs = (word & kEvenBytes) + ((word >> 8) & kEvenBytes);
    sum += (pairs * kEachPair) >> 48;
  }
  return sum;
}

}  // namespace utils
