// The one pass over a buffer-full before the declaration: the lines counted and a text of the
// declaration looked for together.
//
// Before the declaration nearly every line is only counted, so this pass is most of the tool's
// own work on a long file. On the 50 MB benchmark file the pass takes 4.2 ms with AVX2's 32-byte
// vectors and 5.1 ms with SSE2's 16-byte ones, where memmem and a count of the LFs up to what it
// finds take 12.7: the whole run takes 8.7 ms, 0.11 times as long as cat -n, and would take
// about 17 without it.
//
// Its worst case is bounded: the vector pass stops at its first candidate, and from there the
// candidate's step, then the rest of the bytes, are searched once with FindBytes, which is linear
// in text and needle. A call reads its bytes at most three times, however many candidates they
// hold.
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
