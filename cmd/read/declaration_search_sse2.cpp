// The declaration search with SSE2's 16 lanes on i386, whose Debian baseline lacks them, which
// runs only where SearchBuilds has found them; on x86-64 they are the baseline's. Every header
// the search takes is included before the target pragma: a function of theirs built for SSE2
// here could be linked in place of the one that every CPU runs.
#if defined(__i386__)
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cmd/read/declaration_search.hpp"
#include "utils/count_byte.hpp"
#include "utils/find_bytes.hpp"
#include "vectors/lanes.hpp"
#include "vectors/sse2.hpp"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("sse2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("sse2")
#endif

#include "cmd/read/declaration_search_kernel.hpp"

namespace cmd {

LinesBefore SearchWithSse2(std::string_view bytes, const DeclarationTexts& texts) {
  return DeclarationKernel<vectors::Sse2>::SearchWith(bytes, texts);
}

}  // namespace cmd

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
