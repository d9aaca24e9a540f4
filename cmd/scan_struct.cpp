#include "cmd/scan_struct.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cmd/echo_line_numbers.hpp"
#include "cmd/line_number.hpp"
#include "utils/contains_many.hpp"
#include "utils/find_bytes.hpp"
#include "utils/split_struct_field.hpp"
#include "utils/trim_white_space.hpp"

namespace cmd {

namespace {

// The earliest offset in the file at which structName can occur after the line just read,
// found by one search of the bytes read ahead rather than one search a line.
std::uint64_t EarliestName(const LineReader& scanner, std::string_view structName) {
  const std::string_view ahead = scanner.Ahead();
  const std::size_t found = utils::FindBytes(ahead, structName);
  if (found != std::string_view::npos) return scanner.Offset() + found;
  // An occurrence may begin in the last bytes read and go on in bytes not read yet.
  const std::size_t cutOff = std::min(ahead.size(), structName.size() - 1);
  return scanner.Offset() + ahead.size() - cutOff;
}

}  // namespace

std::vector<types::Field> ScanStruct(LineReader& scanner, Output& out,
                                     std::string_view structName) {
  const std::array<std::string_view, 3> declaration = {structName, "type", "struct"};
  LineNumber i;
  bool structFound = false;
  // Until the struct's first "{" the balance says nothing about its end: the declaration's
  // brace may stand on a later line.
  bool braceSeen = false;
  std::int64_t bracketsCount = 0;
  std::vector<types::Field> structFields;
  // Only a line that holds the name can declare the struct: the lines that end before the
  // name's next possible occurrence are only numbered, in bulk.
  std::uint64_t earliestName = 0;

  for (;;) {
    if (!structFound) {
      EchoLineNumbers(out, i, scanner.SkipLinesBefore(earliestName + structName.size()));
    }
    const std::uint64_t lineStart = scanner.Offset();
    const std::optional<std::string_view> line = scanner.Next();
    if (!line || (structFound && braceSeen && bracketsCount <= 0)) break;
    EchoLineNumbers(out, i, 1);
    if (!structFound && lineStart + line->size() >= earliestName + structName.size()) {
      structFound = utils::ContainsMany(*line, declaration);
      if (!structFound) earliestName = EarliestName(scanner, structName);
    }
    if (structFound) {
      const auto opened = std::count(line->begin(), line->end(), '{');
      const auto closed = std::count(line->begin(), line->end(), '}');
      std::optional<types::Field> field = utils::SplitStructField(utils::TrimWhiteSpace(*line));
      bracketsCount += opened - closed;
      braceSeen = braceSeen || opened > 0;
      if (field) structFields.push_back(std::move(*field));
    }
  }
  return structFields;
}

}  // namespace cmd
