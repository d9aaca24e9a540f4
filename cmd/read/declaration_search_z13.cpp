// The declaration search with the vector facility's 16 lanes on s390x, which the Debian baseline
// lacks; it runs only where SearchBuilds has found them. s390x compilers inline nothing built
// for the baseline into a function built for z13, so this whole file is built for z13 (its
// flags are in CMakeLists.txt), and the search is flattened: every inline function it takes is
// built into it, none into a copy of its own that could be linked in place of the one that
// every CPU runs. A test lists this file's object and fails on any such copy.
#if defined(__s390x__)
#include "cmd/read/declaration_search.hpp"
#include "cmd/read/declaration_search_kernel.hpp"
#include "vectors/z13.hpp"

namespace cmd {

[[gnu::flatten]] LinesBefore SearchWithZ13(std::string_view bytes, const DeclarationTexts& texts) {
  return DeclarationKernel<vectors::Z13>::SearchWith(bytes, texts);
}

}  // namespace cmd
#endif
