// The search for the declaration line in a buffer-full: the first line that holds all three of
// its texts, the lines ahead of it counted on the way.
//
// Before the declaration nearly every line is only counted, so this search is most of the tool's
// own work on a long file. It keeps, for each text, the place of its next occurrence, and each
// place only moves forward: the earliest line that can be the declaration is the one that holds
// the farthest of the three, so the search jumps there, counting the LFs it passes, and checks
// that line against the texts whose places lie before it. No other line is looked at alone.
//
// Each text is found by 16 of its bytes at most, its window: its first, or its last where the first
// are one byte repeated. A vector filter of the window's first byte and its rarest other one (the
// "packed pair" filter, the rarity that of bytes in source code) picks the 64-byte steps worth a
// look, and in those every byte of the window is compared at every place: no verify step follows a
// candidate. Where the pair stands in more than one step in 8 without the window, the filter takes
// the window's next byte in its place, in turn. The jumps are judged every 16: where they came less
// than 256 bytes apart on average (every line holding one or two of the texts), they are switched
// off, and one pass takes 64 bytes a step, with a mask of the LFs and one of the places of each
// window's pair, two compares a place: each pair's mask added to the LFs' complement carries into
// the LF of every line that holds the pair. Only a line whose LF all three mark is looked at,
// its windows compared where their pairs stand. Where it turns down more than a line a step, the
// pass compares the windows whole at every place for 16 KiB, as a filter that notices it fails,
// then takes the pairs again. The pass judges itself every KiB as the jumps are judged: it goes
// on while every text's pair stood in one step for every 256 bytes, and otherwise hands back to
// the jumps. What each of these gained is in doc/performance.md.
//
// The bound, for each buffer-full: a jump costs a constant, a search's set-up and at most one step
// searched again for each text, and in every 16 jumps they stand for 256 bytes each or the dense
// pass takes the next KiB or more at a constant a byte. A text's searches cover the bytes once
// (successive ones start past the line of the last occurrence found), every byte is counted once
// and scanned for an LF at most five times, whatever the texts, however often they or their bytes
// occur, and however many lines there are. A line that the dense pass looks at is looked at once,
// at a constant a byte of it: a line of a step or less at the places of its pairs, at most 64 a
// text, a longer one a step at a time, at most the window's bytes compared a place. A text longer
// than its window (a name of more than 16 bytes) is checked whole only on a line that holds all
// three windows, at most twice: compared at each place the window's search finds in that line,
// until the bytes compared pass twice the line's and the text's, then by utils::FindBytes on the
// rest of the line, whose bound its header states. That is at most a constant times the line's
// bytes: a text longer than the line is in none of it. A line of 256 bytes or more that the
// buffer holds only in part is not searched again after the read that adds to it: the search of
// the bytes from its start takes each text up where the last search left it (Unfinished).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cmd {

using DeclarationTexts = std::array<std::string_view, 3>;

// The texts a declaration line of structName holds, in the one order that the search and the
// test of a line both take: the name first, where the search's jumps start. The test of a line
// sees only the lines the search found, which hold all three, so its order costs nothing there.
inline DeclarationTexts TextsOfDeclaration(std::string_view structName) {
  return {structName, "type", "struct"};
}

// What a search learnt of the unfinished last line, which a read may add to: for each text, in
// the search's own order, the place in that line, from its start, before which the text's window
// starts nowhere.
struct Unfinished {
  std::array<std::size_t, 3> windowsFrom = {};
};

struct LinesBefore {
  // The LF-ended lines ahead of the line found, or all of them where none holds the three.
  std::size_t count;
  // Their bytes, LFs included: where the line found starts, or the unfinished last line.
  std::size_t size;
  // Whether the line at size holds all three texts wholly inside the bytes. That line may end
  // without an LF: it is then the unfinished last line.
  bool found;
  // Where none holds, what the search learnt of the unfinished last line, at size.
  Unfinished unfinished = {};
};

// The lines of bytes ahead of the first line, LF-ended or the unfinished last one, that holds
// each of texts wholly inside it; the empty text is held by every line, and a text that holds an
// LF by none. Where bytes start at the unfinished last line of the bytes that an earlier search
// with the same texts was given, and go on from all of that line it was given, that search's
// unfinished is passed as learnt, so that the line is not searched again; otherwise learnt is
// empty. The search is the build for the widest lanes this CPU has, chosen once, at start
// (cmd/read/declaration_searches.hpp).
LinesBefore LinesBeforeDeclaration(std::string_view bytes, const DeclarationTexts& texts,
                                   const Unfinished& learnt = {});

}  // namespace cmd
