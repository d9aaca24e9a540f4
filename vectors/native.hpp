// The lanes this CPU's baseline has, which everything built without a target of its own takes:
// SSE2 on x86-64, NEON on arm64, VSX on little-endian POWER8, and a 64-bit word of eight lanes
// on every other CPU, which the compiler would otherwise split into bytes.
#pragma once

#include "vectors/neon.hpp"
#include "vectors/sse2.hpp"
#include "vectors/vsx.hpp"
#include "vectors/word.hpp"

namespace vectors {

#if defined(__x86_64__)
using Native = Sse2;
#elif defined(__aarch64__)
using Native = Neon;
#elif defined(__powerpc64__) && defined(__POWER8_VECTOR__) && defined(__LITTLE_ENDIAN__)
using Native = Vsx;
#else
using Native = Word;
#endif

static_assert(Lanes<Native>);

}  // namespace vectors
