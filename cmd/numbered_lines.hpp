// The file's lines as the scan examines them, each line's number echoed as it is taken.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "cmd/read/declaration_search.hpp"
#include "cmd/read/line_reader.hpp"
#include "cmd/struct_lines/short_fields.hpp"
#include "cmd/struct_lines/struct_line.hpp"
#include "cmd/write/echo_line_numbers.hpp"
#include "cmd/write/line_number.hpp"
#include "cmd/write/output.hpp"
#include "types/field.hpp"
#include "utils/count_braces.hpp"

namespace cmd {

// The line reader, the output and the number of the next line, held together: every line the
// scan examines or passes over is echoed once, by the call that takes it or, for the lines of
// the struct, with the others held (NextInStruct). Before each read, which may wait, the numbers
// held are echoed and everything the output holds is written: the one place where output goes
// out ahead of the file's reading. Read failures stay in the reader.
class NumberedLines {
 public:
  NumberedLines(LineReader& reader, Output& out) : reader_(reader), out_(out) {
    reader_.BeforeEachRead([this] {
      EchoHeld();
      out_.Flush();
    });
  }
  ~NumberedLines() { reader_.BeforeEachRead({}); }
  NumberedLines(const NumberedLines&) = delete;
  NumberedLines& operator=(const NumberedLines&) = delete;

  // The next line, its number echoed; nothing once the reading has ended. Inline: the scan asks
  // for each line that the search stops at.
  std::optional<std::string_view> Next() {
    const std::optional<std::string_view> line = reader_.Next();
    if (line) EchoLineNumbers(out_, number_, 1);
    return line;
  }

  // The next line of the struct and its braces, as NextStructLine gives them; nothing once the
  // reading has ended. Its number is held, and the numbers held go out together, before a read
  // and at EchoHeld: one copy for the lines of a buffer, where a copy a line took a tenth of the
  // work on a struct of short fields. The output is the same, since nothing leaves the process
  // in between.
  std::optional<std::string_view> NextInStruct(utils::Braces& braces) {
    const std::optional<std::string_view> line = NextStructLine(reader_, braces);
    if (line) ++held_;
    return line;
  }

  // Takes the run of short field lines ahead (cmd/struct_lines/short_fields.hpp), gives keep
  // each of their records, and gives how many there were. Their numbers are held as
  // NextInStruct's are, the number of a line whose record keep fails to keep among them.
  template <typename Keep>
  [[gnu::noinline]] std::size_t TakeShortFields(Keep keep) {
    const std::size_t heldBefore = held_;
    reader_.PassOver(ShortFieldLines(
        reader_.Pending(), [&](const types::Field& field) __attribute__((always_inline)) {
          ++held_;
          keep(field);
        }));
    return held_ - heldBefore;
  }

  // Echoes the numbers held.
  void EchoHeld() {
    EchoLineNumbers(out_, number_, held_);
    held_ = 0;
  }

  // Passes over the lines ahead of the first that holds every one of texts, their numbers
  // echoed, reading more while no buffered line does; that line, or the unfinished last one, is
  // left for Next. It is examined as the rules read: it fails the test only where a text ends in
  // the CR that the line loses.
  void SkipToLineHolding(const DeclarationTexts& texts);

  // The next line read and dropped, without its number, after the numbers held.
  void Drop() {
    EchoHeld();
    reader_.Next();
  }

 private:
  LineReader& reader_;
  Output& out_;
  LineNumber number_;
  // The numbers taken by NextInStruct and not yet echoed.
  std::size_t held_ = 0;
};

}  // namespace cmd
