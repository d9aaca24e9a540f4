// The declaration search with x86 lanes wider than the Debian baseline's: AVX2's 32 on x86-64,
// and SSE2's 16 on i386, whose baseline has none. It runs only where SearchBuilds has found them.
// Every header the search takes is included before the target pragma: a function of theirs built
// for the wider lanes here could be linked in place of the one that every CPU runs.
#if defined(__x86_64__) || defined(__i386__)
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
#if defined(__x86_64__)
#include "vectors/avx2.hpp"
#else
#include "vectors/sse2.hpp"
#endif

// The pragmas take their target as written, so each is written out for each CPU.
#if defined(__clang__) && defined(__x86_64__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#elif defined(__clang__)
#pragma clang attribute push(__attribute__((target("sse2"))), apply_to = function)
#else
#pragma GCC push_options
#if defined(__x86_64__)
#pragma GCC target("avx2")
#else
#pragma GCC target("sse2")
#endif
#endif

#include "cmd/read/declaration_search_kernel.hpp"

namespace cmd {

#if defined(__x86_64__)
using WiderX86Lanes = vectors::Avx2;
#else
using WiderX86Lanes = vectors::Sse2;
#endif

LinesBefore SearchWithWiderX86Lanes(std::string_view bytes, const DeclarationTexts& texts,
                                    const Unfinished& learnt) {
  return DeclarationKernel<WiderX86Lanes>::SearchWith(bytes, texts, learnt);
}

}  // namespace cmd

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
