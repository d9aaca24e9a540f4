#include "cmd/scan_struct.hpp"

#include <cstdint>
#include <optional>

#include "cmd/numbered_lines.hpp"
#include "cmd/read/declaration_search.hpp"
#include "cmd/struct_lines/brace_balance.hpp"
#include "utils/contains_many.hpp"
#include "utils/count_braces.hpp"
#include "utils/split_struct_field.hpp"

namespace cmd {

namespace {

// The lines up to the declaration, each numbered: the declaration itself, or nothing when the
// reading ended first. The lines that cannot be it are passed over, only numbered; the line found
// after them is examined as the rules read, and the search goes on after it where it fails the
// test.
std::optional<std::string_view> FindDeclaration(NumberedLines& lines,
                                                const DeclarationTexts& declaration) {
  for (;;) {
    lines.SkipToLineHolding(declaration);
    const std::optional<std::string_view> line = lines.Next();
    if (!line) return std::nullopt;
    if (utils::ContainsMany(*line, declaration)) return line;
  }
}

// From the declaration line on, each line split and its braces counted, up to the line that
// closes the struct (cmd/struct_lines/brace_balance.hpp); a run of short fields, whose lines hold
// no braces, is split at once (cmd/struct_lines/short_fields.hpp). False when the reading ended
// first. The numbers held are echoed before a failure to keep a record is reported, and at the
// end.
bool CollectFields(NumberedLines& lines, std::string_view line, Records& structFields) {
  std::int64_t bracketsCount = 0;
  bool braceSeen = false;
  utils::Braces braces = utils::CountBraces(line);
  // Each record is kept before the line's bytes go: its texts are views into them.
  const auto keep = [&](const types::Field& field) __attribute__((always_inline)) {
    try {
      structFields.Append(field);
    } catch (...) {
      lines.EchoHeld();
      throw;
    }
  };
  ShortFieldTries tries;
  for (;;) {
    if (const std::optional<types::Field> field = utils::SplitStructField(line)) keep(*field);
    AddBraces(bracketsCount, braceSeen, braces);
    if (StructClosed(bracketsCount, braceSeen)) break;
    // Lines with no braces, which leave the struct open.
    if (tries.Due()) {
      tries.Found(lines.TakeShortFields(keep));
    }
    const std::optional<std::string_view> next = lines.NextInStruct(braces);
    if (!next) break;
    line = *next;
  }
  lines.EchoHeld();
  // The struct closed, rather than the reading ending.
  return StructClosed(bracketsCount, braceSeen);
}

}  // namespace

Records ScanStruct(LineReader& scanner, Output& out, std::string_view structName) {
  NumberedLines lines(scanner, out);
  Records structFields;
  const std::optional<std::string_view> declared =
      FindDeclaration(lines, TextsOfDeclaration(structName));
  // The line after the struct's closing line is read, and dropped.
  if (declared && CollectFields(lines, *declared, structFields)) lines.Drop();
  return structFields;
}

}  // namespace cmd
