// The check of every fuzz target: a condition that fails ends the run, which the fuzzer reports
// with the input that made it.
#pragma once

#include <cstdlib>

namespace fuzzing {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzzing
