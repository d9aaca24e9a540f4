// Runs of short struct lines of ASCII words and tags, split 64 bytes at a time by their bytes'
// classes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "types/field.hpp"
#include "utils/split_struct_field.hpp"
#include "vectors/lanes.hpp"
#include "vectors/native.hpp"

namespace cmd {

namespace short_fields {

using Marks = std::uint64_t;
inline constexpr std::size_t kStep = vectors::kStep;

// A field line of this run holds bytes from '!' to 'z', spaces and tabs alone, so none of its
// bytes starts white space but those two, or is a brace: its record is its first two words and
// its tag, and its braces are none.
inline constexpr char kFirstPlain = '!';
inline constexpr char kLastPlain = 'z';
static_assert('`' > kFirstPlain && '`' < kLastPlain && '{' > kLastPlain && '}' > kLastPlain);

using vectors::AfterLastOfStep;
using vectors::FirstOfStep;

// The classes of a step's bytes, one bit a byte, the first byte's lowest.
struct StepClasses {
  Marks lfs;
  Marks spaces;
  Marks tabs;
  // All but spaces and tabs.
  Marks unblank;
  // The bytes no line of the run holds: all but those from kFirstPlain to kLastPlain, and blanks.
  Marks barred;
  Marks backticks;
};

template <vectors::Lanes V>
[[gnu::always_inline]] inline StepClasses Classify(const char* at) {
  constexpr std::size_t kRegisters = kStep / V::kLanes;
  std::array<typename V::Bytes, kRegisters> lfs;
  std::array<typename V::Bytes, kRegisters> spaces;
  std::array<typename V::Bytes, kRegisters> blanks;
  std::array<typename V::Bytes, kRegisters> allowed;
  std::array<typename V::Bytes, kRegisters> backticks;
  for (std::size_t k = 0; k < kRegisters; ++k) {
    const typename V::Bytes bytes = V::Load(at + k * V::kLanes);
    lfs[k] = V::Equal(bytes, V::Fill('\n'));
    spaces[k] = V::Equal(bytes, V::Fill(' '));
    blanks[k] = spaces[k] | V::Equal(bytes, V::Fill('\t'));
    allowed[k] = V::InRange(bytes, kFirstPlain, kLastPlain) | blanks[k];
    backticks[k] = V::Equal(bytes, V::Fill('`'));
  }
  const Marks spaceMarks = V::StepMarks(spaces);
  const Marks blankMarks = V::StepMarks(blanks);
  return {.lfs = V::StepMarks(lfs),
          .spaces = spaceMarks,
          .tabs = blankMarks & ~spaceMarks,
          .unblank = ~blankMarks,
          .barred = ~V::StepMarks(allowed),
          .backticks = V::StepMarks(backticks)};
}

// How many marks low marks holds, the low ones.
[[gnu::always_inline]] inline std::size_t CountLow(Marks low) {
  return low == 0 ? 0 : AfterLastOfStep(low);
}

// The lowest mark alone; none of none.
[[gnu::always_inline]] inline Marks LowestMark(Marks marks) { return marks & -marks; }

// The marks of the lowest mark and every place above it; none of none.
[[gnu::always_inline]] inline Marks FromLowest(Marks marks) { return -LowestMark(marks); }

// The line of the step at at whose bytes line marks, ended by the LF that lf marks, split as
// utils::SplitStructField splits it, where it is a line of the run; nothing where it is not, or
// gives no record, and is left to that split. The head, before the tag's backtick, takes a tab
// only before its first word, where the trim takes it; after it, one would stay in its word or
// end it. Spaces after the first word separate the words, and end the line where it ends in
// them. The tag runs from its backtick to the line's last byte but blanks.
[[gnu::always_inline]] inline std::optional<types::Field> Split(const char* at,
                                                                const StepClasses& classes,
                                                                Marks line, Marks lf) {
  const Marks unblank = line & classes.unblank;
  if ((line & classes.barred) != 0 || unblank == 0) return std::nullopt;
  // The head's end: the tag's backtick, or the LF.
  const Marks ticks = line & classes.backticks;
  const Marks headEnd = LowestMark(ticks | lf);
  // From the first byte but blanks, which is at most the head's end, to before that end.
  const Marks head = (headEnd - 1) ^ (LowestMark(unblank) - 1);
  const Marks words = head & classes.unblank;
  // A line that starts with its tag gives no record.
  if (words == 0 || (classes.tabs & head) != 0) return std::nullopt;
  const Marks separators = classes.spaces & head;
  const std::size_t first = FirstOfStep(words);
  const std::size_t nameEnd = FirstOfStep(separators | headEnd);
  std::string_view type;
  if (const Marks typeBytes = words & FromLowest(separators)) {
    const std::size_t typeStart = FirstOfStep(typeBytes);
    type = {at + typeStart,
            FirstOfStep((separators | headEnd) & FromLowest(typeBytes)) - typeStart};
  }
  std::string_view tag;
  if (ticks != 0) {
    const std::size_t tagStart = FirstOfStep(headEnd);
    tag = {at + tagStart, AfterLastOfStep(unblank) - tagStart};
  }
  const std::string_view name(at + first, nameEnd - first);
  // Blanks after the line's last word leave its first two bytes as they are. Each test is made
  // only where it may hold, with no brace in the line: it cost 13 instructions a line.
  if ((at[first] == '/' &&
       utils::split_struct_field::IsComment({at + first, FirstOfStep(lf) - first})) ||
      (name.size() == 4 && utils::split_struct_field::DeclaresNoField(name))) {
    return std::nullopt;
  }
  return types::Field{name, type, tag};
}

}  // namespace short_fields

// Gives each, in order, the records of the lines that bytes starts with, up to the first that
// is not a line of the run (short_fields::kFirstPlain) or gives no record, or whose LF stands 64
// bytes or more from the step it starts in; and gives the bytes of the lines given, LFs included.
// Their records are those the split gives, with views into bytes; their braces are none, so the
// struct's balance stays as it was. A step of 64 bytes is classified once for all the lines that
// end in it, and the next starts at the line after them. In all, a line took this way 151
// instructions where it took 220 split alone, on a struct of one-letter fields; 170 and 306 on
// "ID int" behind six tabs; and 229 and 323 on 31-byte tagged fields.
template <vectors::Lanes V = vectors::Native, typename Each>
[[gnu::always_inline]] inline std::size_t ShortFieldLines(std::string_view bytes, Each each) {
  using namespace short_fields;
  std::size_t passed = 0;
  while (bytes.size() - passed >= kStep) {
    const char* const at = bytes.data() + passed;
    const StepClasses classes = Classify<V>(at);
    // The bytes of the lines passed in the step, LFs included: the low ones.
    Marks done = 0;
    for (Marks lfs = classes.lfs; lfs != 0; lfs &= lfs - 1) {
      const Marks lf = LowestMark(lfs);
      const std::optional<types::Field> field = Split(at, classes, (lf - 1) & ~done, lf);
      if (!field) return passed + CountLow(done);
      each(*field);
      done |= lf | (lf - 1);
    }
    if (done == 0) break;
    passed += CountLow(done);
  }
  return passed;
}

// Whether a run is tried before the next line of a struct. After a try that found no line, the
// next waits as many lines as the last wait, doubled, up to kLongestWait, so that on a struct of
// lines of other kinds a try comes every kLongestWait lines. With a try every 64 lines at most,
// the tries took 3 instructions a line of fields whose type holds braces; with 256, under 1.
// None is tried where this CPU's baseline has no vector unit: there the classes of a step, eight
// words of eight lanes, took more than the lines' own splits (s390x, 31-byte tagged fields: 632
// instructions a line, where 489 split a line at a time).
class ShortFieldTries {
 public:
  static constexpr std::size_t kLongestWait = 256;
  static constexpr bool kTried = vectors::Native::kLanes >= 16;

  bool Due() { return kTried && --left_ == 0; }
  void Found(std::size_t lines) {
    wait_ = lines != 0 ? 0 : std::min(2 * wait_ + 1, kLongestWait);
    left_ = wait_ + 1;
  }

 private:
  std::size_t wait_ = 0;
  // The lines until the next try, this one counted.
  std::size_t left_ = 1;
};

}  // namespace cmd
