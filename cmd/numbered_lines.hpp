// The file's lines as the scan examines them, each line's number echoed as it is taken.
#pragma once

#include <optional>
#include <string_view>

#include "cmd/out/echo_line_numbers.hpp"
#include "cmd/out/line_number.hpp"
#include "cmd/out/output.hpp"
#include "cmd/read/declaration_search.hpp"
#include "cmd/read/line_reader.hpp"

namespace cmd {

// The line reader, the output and the number of the next line, held together: every line the
// scan examines or passes over is echoed once, by the call that takes it, and the numbers go out
// before the read that may follow. Read failures stay in the reader.
class NumberedLines {
 public:
  NumberedLines(LineReader& reader, Output& out) : reader_(reader), out_(out) {}

  // The next line, its number echoed; nothing once the reading has ended. Inline: the scan asks
  // for every line of the struct.
  std::optional<std::string_view> Next() {
    const std::optional<std::string_view> line = reader_.Next();
    if (line) EchoLineNumbers(out_, number_, 1);
    return line;
  }

  // Passes over the lines ahead of the first that holds every one of texts, their numbers
  // echoed, reading more while no buffered line does; that line, or the unfinished last one, is
  // left for Next. It is examined as the rules read: it fails the test only where a text ends in
  // the CR that the line loses.
  void SkipToLineHolding(const DeclarationTexts& texts);

  // The next line read and dropped, without its number.
  void Drop() { reader_.Next(); }

 private:
  LineReader& reader_;
  Output& out_;
  LineNumber number_;
};

}  // namespace cmd
