// The one pass over a buffer-full before the declaration: the lines counted and the struct's
// name looked for together.
#pragma once

#include <cstddef>
#include <string_view>

namespace cmd {

struct LinesWithout {
  // The lines ended by an LF ahead of the line that holds the first occurrence.
  std::size_t count;
  // Their bytes, LFs included: where the line that holds it starts.
  std::size_t size;
};

// The vectors the pass is made of: 16 bytes on every CPU, 32 where it has AVX2.
enum class Vectors { Bytes16, Bytes32 };

// The widest this CPU has, found once.
Vectors WidestVectors();

// Counts the LF-ended lines of bytes that lie before the first occurrence of needle wholly
// inside bytes, or all of them where there is none. An empty needle occurs at once. Vectors the
// CPU does not have are taken as 16 bytes.
LinesWithout CountLinesWithout(std::string_view bytes, std::string_view needle,
                               Vectors vectors = WidestVectors());

}  // namespace cmd
