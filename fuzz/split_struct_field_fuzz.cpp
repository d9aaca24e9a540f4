// Arbitrary lines through the field split, checked against what must hold of every record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/require.hpp"
#include "tests/oracles.hpp"
#include "utils/split_struct_field.hpp"
#include "utils/trim_white_space.hpp"

using fuzzing::Require;

namespace {

void CheckSplit(std::string_view line) {
  const std::optional<types::Field> record = utils::SplitStructField(line);
  const std::string_view field = utils::TrimWhiteSpace(line);
  // The line is trimmed inside: trimmed first, it splits alike.
  Require(utils::SplitStructField(field) == record);
  if (testing_support::PlainIsComment(field)) Require(!record);
  if (!record) return;
  Require(!testing_support::PlainDeclaresNoField(record->Name));
  Require(record->Name.find(' ') == std::string::npos);
  Require(record->Type.find(' ') == std::string::npos);
  const std::size_t startBacktick = field.find('`');
  if (startBacktick == std::string_view::npos) {
    Require(record->Metadata.empty());
    return;
  }
  // The tag words joined by single spaces give back the tag.
  Require(!record->Metadata.empty() && record->Metadata.front().starts_with('`'));
  std::string joined;
  for (std::size_t k = 0; k < record->Metadata.size(); ++k) {
    if (k > 0) joined += ' ';
    joined += record->Metadata[k];
  }
  Require(joined == field.substr(startBacktick));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  CheckSplit(std::string_view(reinterpret_cast<const char*>(bytes), size));
  return 0;
}
