// The declaration search with SSE2's 16-byte vectors, which every x86-64 CPU has, or plain bytes
// on other CPUs; and the choice, made once, of the widest vectors this CPU has. AVX2's 32-byte
// ones are in declaration_search_avx2.cpp, built for the CPUs that have them.
#include "cmd/read/declaration_search.hpp"

#include "cmd/read/declaration_search_kernel.hpp"
#include "utils/bytes_in_vector.hpp"

namespace cmd {

#if defined(__x86_64__)
// Defined in declaration_search_avx2.cpp.
LinesBefore SearchWith32(std::string_view bytes, const DeclarationTexts& texts);
#endif

namespace {

// SSE2's 16-byte vectors on x86-64, which every such CPU has; plain bytes elsewhere.
struct Bytes16 {
  using Vector = utils::Bytes16;
  // Whether a vector of compares' results, each byte all ones or none, holds a one.
  static bool Any(const Vector& results) { return Bits(results) != 0; }
  // The top bit of each byte, the first byte's lowest.
  static std::uint16_t Bits(const Vector& results) {
    return static_cast<std::uint16_t>(utils::LaneBits(results));
  }
};

}  // namespace

Vectors WidestVectors() {
#if defined(__x86_64__)
  static const Vectors widest =
      __builtin_cpu_supports("avx2") ? Vectors::Bytes32 : Vectors::Bytes16;
  return widest;
#else
  return Vectors::Bytes16;
#endif
}

LinesBefore LinesBeforeDeclaration(std::string_view bytes, const DeclarationTexts& texts,
                                   Vectors vectors) {
#if defined(__x86_64__)
  if (vectors == Vectors::Bytes32 && WidestVectors() == Vectors::Bytes32) {
    return SearchWith32(bytes, texts);
  }
#else
  (void)vectors;
#endif
  return DeclarationKernel<Bytes16>::SearchWith(bytes, texts);
}

}  // namespace cmd
