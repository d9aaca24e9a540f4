#include "cmd/scan_struct.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cmd/echo_line_numbers.hpp"
#include "cmd/line_number.hpp"
#include "utils/contains_many.hpp"
#include "utils/split_struct_field.hpp"
#include "utils/trim_white_space.hpp"

namespace cmd {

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

  for (;;) {
    // A line without the name cannot declare the struct: such lines are only numbered, in bulk.
    if (!structFound) EchoLineNumbers(out, i, scanner.SkipLinesWithout(structName));
    const std::optional<std::string_view> line = scanner.Next();
    if (!line || (structFound && braceSeen && bracketsCount <= 0)) break;
    EchoLineNumbers(out, i, 1);
    if (!structFound) structFound = utils::ContainsMany(*line, declaration);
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
