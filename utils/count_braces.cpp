#include "utils/count_braces.hpp"

#include <algorithm>
#include <cstring>

#include "utils/sum_lanes.hpp"

namespace utils {

namespace {

// SSE2's, on every x86-64 CPU, written with the compiler's generic vector operations.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

// Each byte lane counts at most one brace a vector: the lanes are summed before 256 have passed.
constexpr std::size_t kVectorsPerSum = 255;

}  // namespace

Braces CountBraces(std::string_view text) {
  Braces braces;
  const char* at = text.data();
  std::size_t vectors = text.size() / sizeof(Bytes16);
  Bytes16 open;
  Bytes16 close;
  std::memset(&open, '{', sizeof open);
  std::memset(&close, '}', sizeof close);
  while (vectors > 0) {
    Bytes16 opened = {};
    Bytes16 closed = {};
    const std::size_t count = std::min(vectors, kVectorsPerSum);
    for (std::size_t k = 0; k < count; ++k, at += sizeof(Bytes16)) {
      Bytes16 bytes;
      std::memcpy(&bytes, at, sizeof bytes);
      // A match is all ones: taking it away adds one.
      opened -= reinterpret_cast<Bytes16>(bytes == open);
      closed -= reinterpret_cast<Bytes16>(bytes == close);
    }
    braces.opened += SumLanes(opened);
    braces.closed += SumLanes(closed);
    vectors -= count;
  }
  for (const char* const end = text.data() + text.size(); at < end; ++at) {
    braces.opened += *at == '{' ? 1 : 0;
    braces.closed += *at == '}' ? 1 : 0;
  }
  return braces;
}

}  // namespace utils
