// Runs of short struct lines of plain words, split 64 bytes at a time by the bytes' classes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "types/field.hpp"
#include "utils/split_struct_field.hpp"
#include "vectors/lanes.hpp"
#include "vectors/native.hpp"

namespace cmd {

namespace short_fields {

using Marks = std::uint64_t;
inline constexpr std::size_t kStep = vectors::kStep;

// A field line of this run holds plain bytes, from '!' to 'z' but the backtick, spaces and tabs
// alone, so none of its bytes starts white space but those two, a brace or a tag: its record is
// its first two runs of plain bytes, and its braces are none.
inline constexpr char kFirstPlain = '!';
inline constexpr char kLastPlain = 'z';
static_assert('`' > kFirstPlain && '`' < kLastPlain && '{' > kLastPlain && '}' > kLastPlain);

// The classes of a step's bytes, one bit a byte, the first byte's lowest.
struct StepClasses {
  Marks lfs;
  Marks spaces;
  // Spaces and tabs.
  Marks blanks;
  // The bytes a line of the run may hold: plain bytes and blanks.
  Marks allowed;
};

template <vectors::Lanes V>
[[gnu::always_inline]] inline StepClasses Classify(const char* at) {
  constexpr std::size_t kRegisters = kStep / V::kLanes;
  std::array<typename V::Bytes, kRegisters> lfs;
  std::array<typename V::Bytes, kRegisters> spaces;
  std::array<typename V::Bytes, kRegisters> blanks;
  std::array<typename V::Bytes, kRegisters> allowed;
  for (std::size_t k = 0; k < kRegisters; ++k) {
    const typename V::Bytes bytes = V::Load(at + k * V::kLanes);
    lfs[k] = V::Equal(bytes, V::Fill('\n'));
    spaces[k] = V::Equal(bytes, V::Fill(' '));
    blanks[k] = spaces[k] | V::Equal(bytes, V::Fill('\t'));
    allowed[k] =
        (V::InRange(bytes, kFirstPlain, kLastPlain) & ~V::Equal(bytes, V::Fill('`'))) | blanks[k];
  }
  return {V::StepMarks(lfs), V::StepMarks(spaces), V::StepMarks(blanks), V::StepMarks(allowed)};
}

[[gnu::always_inline]] inline std::size_t Lowest(Marks marks) {
  return static_cast<std::size_t>(__builtin_ctzll(marks));
}

// How many marks low marks holds, the low ones.
[[gnu::always_inline]] inline std::size_t Count(Marks low) {
  return low == 0 ? 0 : kStep - static_cast<std::size_t>(__builtin_clzll(low));
}

// The lowest mark, or otherwise.
[[gnu::always_inline]] inline std::size_t LowestOr(Marks marks, std::size_t otherwise) {
  return marks != 0 ? Lowest(marks) : otherwise;
}

// The marks of the lowest mark and every place above it; none of none.
[[gnu::always_inline]] inline Marks FromLowest(Marks marks) { return -(marks & -marks); }

// The classes as the lines of a step take them.
struct LineClasses {
  explicit LineClasses(const StepClasses& step)
      : spaces(step.spaces),
        tabs(step.blanks & ~step.spaces),
        plain(~step.blanks),
        barred(~step.allowed) {}
  Marks spaces;
  Marks tabs;
  Marks plain;
  Marks barred;
};

// The line of the step at at whose bytes line marks, ended by an LF at lf, split as
// utils::SplitStructField splits it, where it is a line of the run: the field it gives, true
// where it gives one. A line that is not, and one that gives no field, is left to that split. A
// tab is let stand only before the line's first word, where the trim takes it; after it, one
// would stay in its word or end it, and such a line is left to the split. Spaces after the
// first word separate the words, and end the line where it ends in them.
[[gnu::always_inline]] inline bool Split(const char* at, const LineClasses& classes, Marks line,
                                         std::size_t lf, types::Field& field) {
  const Marks words = line & classes.plain;
  if ((line & classes.barred) != 0 || words == 0) return false;
  const Marks fromFirst = line & FromLowest(words);
  if ((classes.tabs & fromFirst) != 0) return false;
  const Marks separators = classes.spaces & fromFirst;
  const std::size_t first = Lowest(words);
  const std::size_t nameEnd = LowestOr(separators, lf);
  field.Name = {at + first, nameEnd - first};
  field.Type = {};
  field.Metadata = {};
  if (const Marks typeBytes = words & FromLowest(separators)) {
    const std::size_t typeStart = Lowest(typeBytes);
    const std::size_t typeEnd = LowestOr(separators & FromLowest(typeBytes), lf);
    field.Type = {at + typeStart, typeEnd - typeStart};
  }
  // Spaces after the line's last word leave its first two bytes as they are.
  return !utils::split_struct_field::IsComment({at + first, lf - first}) &&
         !utils::split_struct_field::DeclaresNoField(field.Name);
}

}  // namespace short_fields

// Gives each, in order, the records of the lines that bytes starts with, up to the first that
// is not a line of the run (short_fields::kFirstPlain) or gives no record, or that ends past the
// last whole 64 bytes; and gives the bytes of the lines given, LFs included. Their records are
// those the split gives, with views into bytes; their braces are none, so the struct's balance
// stays as it was. A step of 64 bytes is classified once for all the lines that end in it: on a
// struct of one-letter fields, a line took 220 instructions in all the way of any line, and 140
// so; on fields of "ID int" behind six tabs, 306 and 180.
template <vectors::Lanes V = vectors::Native, typename Each>
[[gnu::always_inline]] inline std::size_t ShortFieldLines(std::string_view bytes, Each each) {
  using namespace short_fields;
  std::size_t passed = 0;
  while (bytes.size() - passed >= kStep) {
    const char* const at = bytes.data() + passed;
    const StepClasses step = Classify<V>(at);
    const LineClasses classes(step);
    // The bytes of the lines passed in the step, LFs included: the low ones.
    Marks done = 0;
    for (Marks lfs = step.lfs; lfs != 0; lfs &= lfs - 1) {
      const Marks lf = lfs & -lfs;
      types::Field field;
      if (!Split(at, classes, (lf - 1) & ~done, Lowest(lf), field)) return passed + Count(done);
      each(field);
      done |= lf | (lf - 1);
    }
    if (done == 0) break;
    passed += Count(done);
  }
  return passed;
}

// Whether a run is tried before the next line of a struct. After a try that found no line, the
// next waits as many lines as the last wait, doubled, up to kLongestWait: on a struct of lines
// of other kinds, a try every kLongestWait lines.
class ShortFieldTries {
 public:
  static constexpr std::size_t kLongestWait = 64;

  bool Due() {
    if (left_ == 0) return true;
    --left_;
    return false;
  }
  void Found(std::size_t lines) {
    wait_ = lines != 0 ? 0 : std::min(2 * wait_ + 1, kLongestWait);
    left_ = wait_;
  }

 private:
  std::size_t wait_ = 0;
  std::size_t left_ = 0;
};

}  // namespace cmd
