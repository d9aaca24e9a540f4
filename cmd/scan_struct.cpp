#include "cmd/scan_struct.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "cmd/declaration_search.hpp"
#include "cmd/echo_line_numbers.hpp"
#include "cmd/line_number.hpp"
#include "utils/contains_many.hpp"
#include "utils/count_braces.hpp"
#include "utils/split_struct_field.hpp"

namespace cmd {

namespace {

// The texts a declaration line holds, all three.
using Declaration = std::array<std::string_view, 3>;

// The same three, in the order a line is tested against them: the fixed words first, which are
// short, where the name may be as long as a line and is mostly the one that brought the line to
// the test. Which of them a line holds does not depend on the order.
Declaration TestOrder(const Declaration& declaration) {
  return {declaration[1], declaration[2], declaration[0]};
}

// The lines up to the declaration, each numbered: the declaration itself, or nothing when the
// reading ended first.
//
// With Skip::InBulk the lines ahead of the first buffered line that holds the three texts are
// passed over and only numbered, and more is read where no such line is buffered: the numbers go
// out before the read. The line found is then examined as the rules read; it fails the test only
// where a text ends in the CR that the line loses, and the search goes on after it. The last
// line without LF, whose end the buffer holds only once the reading has ended, is examined alone.
std::optional<std::string_view> FindDeclaration(LineReader& scanner, Output& out, LineNumber& i,
                                                const Declaration& declaration, Skip skip) {
  const Declaration tested = TestOrder(declaration);
  for (;;) {
    if (skip == Skip::InBulk) {
      const LinesBefore before = LinesBeforeDeclaration(scanner.Pending(), declaration);
      scanner.PassOver(before.size);
      EchoLineNumbers(out, i, before.count);
      if (!before.found && scanner.ReadMore()) continue;
    }
    const std::optional<std::string_view> line = scanner.Next();
    if (!line) return std::nullopt;
    EchoLineNumbers(out, i, 1);
    if (utils::ContainsMany(*line, tested)) return line;
  }
}

// From the declaration line on, each line split and its braces counted, up to the line whose
// braces bring the balance to 0 or below once a "{" has been seen. Until then the balance says
// nothing of the struct's end: the declaration's brace may stand on a later line. False when the
// reading ended first.
//
// The numbers of the lines after the declaration go out together: before anything may be read,
// before a failure to keep a record is reported, and at the end. That is one copy for the lines
// of a buffer, where a copy a line took a tenth of the work on a struct of short fields; the
// output is the same, since nothing leaves the process in between.
bool CollectFields(LineReader& scanner, Output& out, LineNumber& i, std::string_view line,
                   types::Fields& structFields) {
  std::int64_t bracketsCount = 0;
  bool braceSeen = false;
  std::size_t unechoed = 0;
  const auto echo = [&out, &i, &unechoed] {
    EchoLineNumbers(out, i, unechoed);
    unechoed = 0;
  };
  // Every brace counts, inside tags and comments as well.
  utils::Braces braces = utils::CountBraces(line);
  for (;;) {
    // The record is kept before the line's bytes go: its texts are views into them.
    if (const std::optional<types::Field> field = utils::SplitStructField(line)) {
      try {
        structFields.Append(*field);
      } catch (...) {
        echo();
        throw;
      }
    }
    bracketsCount +=
        static_cast<std::int64_t>(braces.opened) - static_cast<std::int64_t>(braces.closed);
    braceSeen = braceSeen || braces.opened > 0;
    if (braceSeen && bracketsCount <= 0) break;
    const std::optional<std::string_view> next = scanner.Next(braces, echo);
    if (!next) break;
    ++unechoed;
    line = *next;
  }
  echo();
  // The struct closed, rather than the reading ending.
  return braceSeen && bracketsCount <= 0;
}

}  // namespace

types::Fields ScanStruct(LineReader& scanner, Output& out, std::string_view structName, Skip skip) {
  const Declaration declaration = {structName, "type", "struct"};
  LineNumber i;
  types::Fields structFields;
  const std::optional<std::string_view> declared =
      FindDeclaration(scanner, out, i, declaration, skip);
  // The line after the struct's closing line is read, and dropped.
  if (declared && CollectFields(scanner, out, i, *declared, structFields)) scanner.Next();
  return structFields;
}

}  // namespace cmd
