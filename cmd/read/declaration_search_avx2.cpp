// The declaration search with AVX2's 32-byte vectors. Everything defined after the headers is
// built for CPUs with AVX2, and runs only where LinesBeforeDeclaration has found it.
#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cmd/read/declaration_search.hpp"
#include "utils/count_byte.hpp"
#include "utils/find_bytes.hpp"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "cmd/read/declaration_search_kernel.hpp"

namespace cmd {

namespace {

struct Bytes32 {
  using Vector = unsigned char __attribute__((vector_size(32)));
  // Whether a vector of compares' results, each byte all ones or none, holds a one.
  static bool Any(const Vector& results) {
    const auto bits = reinterpret_cast<__m256i>(results);
    return _mm256_testz_si256(bits, bits) == 0;
  }
  // The top bit of each byte, the first byte's lowest.
  static std::uint32_t Bits(const Vector& results) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(reinterpret_cast<__m256i>(results)));
  }
};

}  // namespace

LinesBefore SearchWith32(std::string_view bytes, const DeclarationTexts& texts) {
  return DeclarationKernel<Bytes32>::SearchWith(bytes, texts);
}

}  // namespace cmd

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
