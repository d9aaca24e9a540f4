// The declaration search with the 16 lanes of a vector unit that the Debian baseline lacks:
// NEON on 32-bit ARM (armel and armhf), and the vector facility on s390x, built once for z13 and
// once for z14's enhancements of it. It runs only where SearchBuilds has found the unit. These
// CPUs' compilers inline nothing built for the baseline into a function built for more, so this
// whole file is built for the unit (its flags are in CMakeLists.txt), and the search is
// flattened: every inline function it takes is built into it, none into a copy of its own that
// could be linked in place of the one that every CPU runs. A test lists this file's object and
// fails on any such copy.
#if defined(__arm__) || defined(__s390x__)
#include "cmd/read/declaration_search.hpp"
#include "cmd/read/declaration_search_kernel.hpp"
#if defined(__arm__)
#include "vectors/neon.hpp"
#elif __ARCH__ >= 12
#include "vectors/z14.hpp"
#else
#include "vectors/z13.hpp"
#endif

namespace cmd {

#if defined(__arm__)
[[gnu::flatten]] LinesBefore SearchWithNeon(std::string_view bytes, const DeclarationTexts& texts,
                                            const Unfinished& learnt) {
  return DeclarationKernel<vectors::Neon, true>::SearchWith(bytes, texts, learnt);
}
#elif __ARCH__ >= 12
[[gnu::flatten]] LinesBefore SearchWithZ14(std::string_view bytes, const DeclarationTexts& texts,
                                           const Unfinished& learnt) {
  return DeclarationKernel<vectors::Z14, true>::SearchWith(bytes, texts, learnt);
}
#else
[[gnu::flatten]] LinesBefore SearchWithZ13(std::string_view bytes, const DeclarationTexts& texts,
                                           const Unfinished& learnt) {
  return DeclarationKernel<vectors::Z13, true>::SearchWith(bytes, texts, learnt);
}
#endif

}  // namespace cmd
#endif
