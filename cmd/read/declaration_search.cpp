// The declaration search with the lanes of this CPU's baseline (vectors/native.hpp), and the
// choice, made once at start, of the widest build this CPU runs. The others are built, each for
// its own CPU, in the files declaration_search_*.cpp.
#include "cmd/read/declaration_search.hpp"

#include <array>

#include "cmd/read/declaration_search_kernel.hpp"
#include "cmd/read/declaration_searches.hpp"
#include "vectors/native.hpp"

namespace cmd {

#if defined(__x86_64__)
// Defined in declaration_search_avx2.cpp.
LinesBefore SearchWithAvx2(std::string_view bytes, const DeclarationTexts& texts);
#endif

namespace {

LinesBefore SearchWithNative(std::string_view bytes, const DeclarationTexts& texts) {
  return DeclarationKernel<vectors::Native>::SearchWith(bytes, texts);
}

bool Always() { return true; }

#if defined(__x86_64__)
bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

constexpr auto kBuilds = std::to_array<SearchBuild>({
#if defined(__x86_64__)
  {"avx2", SearchWithAvx2, HasAvx2},
#endif
      {"native", SearchWithNative, Always},
});

DeclarationSearch Widest() {
  for (const SearchBuild& build : kBuilds) {
    if (build.runsHere()) return build.search;
  }
  return SearchWithNative;
}

// Taken when the program starts: every search calls through it.
const DeclarationSearch kChosen = Widest();

}  // namespace

std::span<const SearchBuild> SearchBuilds() { return kBuilds; }

LinesBefore LinesBeforeDeclaration(std::string_view bytes, const DeclarationTexts& texts) {
  return kChosen(bytes, texts);
}

}  // namespace cmd
