#include "cmd/scan_struct.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "utils/contains_many.hpp"
#include "utils/split_struct_field.hpp"
#include "utils/trim_white_space.hpp"

namespace cmd {

std::vector<types::Field> ScanStruct(LineReader& scanner, Output& out,
                                     std::string_view structName) {
  const std::array<std::string_view, 3> declaration = {structName, "type", "struct"};
  std::int64_t i = 1;
  bool structFound = false;
  // Until the struct's first "{" the balance says nothing about its end: the declaration's
  // brace may stand on a later line.
  bool braceSeen = false;
  std::int64_t bracketsCount = 0;
  std::vector<types::Field> structFields;

  while (const std::optional<std::string_view> line = scanner.Next()) {
    if (structFound && braceSeen && bracketsCount <= 0) break;
    out.AppendLine(i);
    // Once found, the struct stays found, so later lines need not be tested.
    if (!structFound) structFound = utils::ContainsMany(*line, declaration);
    if (structFound) {
      const auto opened = std::count(line->begin(), line->end(), '{');
      const auto closed = std::count(line->begin(), line->end(), '}');
      std::optional<types::Field> field = utils::SplitStructField(utils::TrimWhiteSpace(*line));
      bracketsCount += opened - closed;
      braceSeen = braceSeen || opened > 0;
      if (field) structFields.push_back(std::move(*field));
    }
    ++i;
  }
  return structFields;
}

}  // namespace cmd
