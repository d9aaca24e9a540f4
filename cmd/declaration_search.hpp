// The search for the declaration line in a buffer-full: the first line that holds all three of
// its texts, the lines ahead of it counted on the way.
//
// Before the declaration nearly every line is only counted, so this search is most of the tool's
// own work on a long file. It keeps, for each text, the place of its next occurrence, and each
// place only moves forward: the earliest line that can be the declaration is the one that holds
// the farthest of the three, so the search jumps there, counting the LFs it passes, and checks
// that line against the texts whose places lie before it. No other line is looked at alone.
//
// Each text is found by its first 16 bytes at most, its window: a vector filter of the window's
// first and last bytes picks the 64-byte steps worth a look, and in those every byte of the
// window is compared at every place, so no verify step follows a candidate. Where the places lie
// closer than the jumps pay for (every line holding one or two of the texts), that filter is
// switched off for a stretch of 16 KiB: one pass takes 64 bytes a step, with a mask of the LFs
// and one of each window's starts, and adds each mask to the LFs' complement, so that a carry
// marks the LF of every line that holds a start. Then the jumps are tried again.
//
// The bound: every byte is compared with each window's bytes at most twice, counted once, and
// scanned for an LF at most four times, whatever the texts and however often they, or their
// first and last bytes, occur, and however many lines there are. A text longer than its window
// (a name of more than 16 bytes) is checked whole only on a line that holds all three windows,
// with utils::FindBytes on that line alone; a line is checked so at most once.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cmd {

struct LinesBefore {
  // The LF-ended lines ahead of the line found, or all of them where none holds the three.
  std::size_t count;
  // Their bytes, LFs included: where the line found starts, or the unfinished last line.
  std::size_t size;
  // Whether the line at size holds all three texts wholly inside the bytes. That line may end
  // without an LF: it is then the unfinished last line.
  bool found;
};

// The vectors the search is made of: 16 bytes on every CPU, 32 where it has AVX2.
enum class Vectors { Bytes16, Bytes32 };

// The widest this CPU has, found once.
Vectors WidestVectors();

// The lines of bytes ahead of the first line, LF-ended or the unfinished last one, that holds
// each of texts wholly inside it; the empty text is held by every line, and a text that holds an
// LF by none. Vectors the CPU does not have are taken as 16 bytes.
LinesBefore LinesBeforeDeclaration(std::string_view bytes,
                                   const std::array<std::string_view, 3>& texts,
                                   Vectors vectors = WidestVectors());

}  // namespace cmd
