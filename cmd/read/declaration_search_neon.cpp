// The declaration search with NEON's 16 lanes on 32-bit ARM, which the Debian baselines of armel
// and armhf lack; it runs only where SearchBuilds has found them. The whole file is built for
// NEON (its flags are in CMakeLists.txt), and the search is flattened: every inline function it
// takes is built into it, none into a copy of its own that could be linked in place of the one
// that every CPU runs. A test lists this file's object and fails on any such copy.
#if defined(__arm__)
#include "cmd/read/declaration_search.hpp"
#include "cmd/read/declaration_search_kernel.hpp"
#include "vectors/neon.hpp"

namespace cmd {

[[gnu::flatten]] LinesBefore SearchWithNeon(std::string_view bytes, const DeclarationTexts& texts) {
  return DeclarationKernel<vectors::Neon>::SearchWith(bytes, texts);
}

}  // namespace cmd
#endif
