// Arbitrary lines through the field split, checked against what must hold of every record and
// of its text as kept for the listing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cmd/write/records.hpp"
#include "cmd/write/write_listing.hpp"
#include "fuzz/require.hpp"
#include "tests/captured_output.hpp"
#include "utils/split_struct_field.hpp"
#include "utils/trim_white_space.hpp"

using fuzzing::Require;

namespace {

void CheckSplit(std::string_view line) {
  const std::optional<types::Field> record = utils::SplitStructField(line);
  const std::string_view field = utils::TrimWhiteSpace(line);
  // The line is trimmed inside: trimmed first, it splits alike.
  Require(utils::SplitStructField(field) == record);
  if (!record) return;
  Require(record->Name.find(' ') == std::string_view::npos);
  Require(record->Type.find(' ') == std::string_view::npos);
  // The texts are views into the line, so that keeping a record copies nothing but its bytes.
  const auto inLine = [line](std::string_view text) {
    return text.empty() ||
           (text.data() >= line.data() && text.data() + text.size() <= line.data() + line.size());
  };
  Require(inLine(record->Name) && inLine(record->Type) && inLine(record->Metadata));
  // The tag runs from the first backtick to the end of the trimmed line.
  const std::size_t startBacktick = field.find('`');
  Require(
      record->Metadata ==
      (startBacktick == std::string_view::npos ? std::string_view() : field.substr(startBacktick)));
  // Kept after a record that takes the first block, it is listed as its texts read.
  cmd::Records fields;
  fields.Append(types::Field{"A", "B", ""});
  fields.Append(*record);
  const std::string listed =
      testing_support::Captured([&](cmd::Output& out) { cmd::WriteListing(out, fields); });
  Require(listed == "[{A B []} {" + std::string(record->Name) + " " + std::string(record->Type) +
                        " [" + std::string(record->Metadata) + "]}]\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  CheckSplit(std::string_view(reinterpret_cast<const char*>(bytes), size));
  return 0;
}
