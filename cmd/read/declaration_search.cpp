// The declaration search with the lanes of this CPU's baseline (vectors/native.hpp), and the
// choice, made once at start, of the widest build this CPU runs. The others are built, each for
// its own CPU, in the files declaration_search_*.cpp.
#include "cmd/read/declaration_search.hpp"

#if defined(__s390x__) || defined(__arm__)
#include <sys/auxv.h>
#endif

#include <array>

#include "cmd/read/declaration_search_kernel.hpp"
#include "cmd/read/declaration_searches.hpp"
#include "vectors/native.hpp"

namespace cmd {

// The build with lanes wider than the baseline's, where this kind of CPU may have them, each
// defined in declaration_search_x86.cpp and declaration_search_built_whole.cpp.
#if defined(__x86_64__) || defined(__i386__)
LinesBefore SearchWithWiderX86Lanes(std::string_view bytes, const DeclarationTexts& texts,
                                    const Unfinished& learnt);
#elif defined(__s390x__)
LinesBefore SearchWithZ14(std::string_view bytes, const DeclarationTexts& texts,
                          const Unfinished& learnt);
LinesBefore SearchWithZ13(std::string_view bytes, const DeclarationTexts& texts,
                          const Unfinished& learnt);
#elif defined(__arm__)
LinesBefore SearchWithNeon(std::string_view bytes, const DeclarationTexts& texts,
                           const Unfinished& learnt);
#endif

namespace {

LinesBefore SearchWithNative(std::string_view bytes, const DeclarationTexts& texts,
                             const Unfinished& learnt) {
  return DeclarationKernel<vectors::Native>::SearchWith(bytes, texts, learnt);
}

bool Always() { return true; }

constexpr SearchBuild kBaseline = {"native", SearchWithNative, Always};

#if defined(__x86_64__)
bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
constexpr std::array kBuilds = {SearchBuild{"avx2", SearchWithWiderX86Lanes, HasAvx2}, kBaseline};
#elif defined(__i386__)
bool HasSse2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse2");
}
constexpr std::array kBuilds = {SearchBuild{"sse2", SearchWithWiderX86Lanes, HasSse2}, kBaseline};
#elif defined(__s390x__)
// The kernel says whether it saves the vector registers, as the C library asks it.
bool HasVectorFacility() { return (getauxval(AT_HWCAP) & HWCAP_S390_VX) != 0; }
bool HasVectorEnhancements() {
  return HasVectorFacility() && (getauxval(AT_HWCAP) & HWCAP_S390_VXE) != 0;
}
constexpr std::array kBuilds = {SearchBuild{"z14", SearchWithZ14, HasVectorEnhancements},
                                SearchBuild{"z13", SearchWithZ13, HasVectorFacility}, kBaseline};
#elif defined(__arm__)
bool HasNeon() { return (getauxval(AT_HWCAP) & HWCAP_ARM_NEON) != 0; }
constexpr std::array kBuilds = {SearchBuild{"neon", SearchWithNeon, HasNeon}, kBaseline};
#else
constexpr std::array kBuilds = {kBaseline};
#endif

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

LinesBefore LinesBeforeDeclaration(std::string_view bytes, const DeclarationTexts& texts,
                                   const Unfinished& learnt) {
  return kChosen(bytes, texts, learnt);
}

}  // namespace cmd
