// The declaration search with AVX2's 32 lanes, which runs only where SearchesThisCpuRuns has
// found them. Every header the search takes is included before the target pragma: a function
// of theirs built for AVX2 here could be linked in place of the one that every CPU runs.
#if defined(__x86_64__)
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cmd/read/declaration_search.hpp"
#include "utils/count_byte.hpp"
#include "utils/find_bytes.hpp"
#include "vectors/avx2.hpp"
#include "vectors/lanes.hpp"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "cmd/read/declaration_search_kernel.hpp"

namespace cmd {

LinesBefore SearchWithAvx2(std::string_view bytes, const DeclarationTexts& texts) {
  return DeclarationKernel<vectors::Avx2>::SearchWith(bytes, texts);
}

}  // namespace cmd

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
