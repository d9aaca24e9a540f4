// Arbitrary lines through the field split and the text searches, checked against what must hold
// and against plain searches.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/count_lines_without.hpp"
#include "utils/contains_many.hpp"
#include "utils/decode_utf8.hpp"
#include "utils/find_bytes.hpp"
#include "utils/is_white_space.hpp"
#include "utils/split_struct_field.hpp"
#include "utils/trim_white_space.hpp"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool StartsWithWhiteSpace(std::string_view text) {
  const utils::Utf8Char first = utils::DecodeUtf8(text);
  return first.status == utils::Utf8Char::Status::Valid && utils::IsWhiteSpace(first.codePoint);
}

void CheckTrim(std::string_view text) {
  const std::string_view trimmed = utils::TrimWhiteSpace(text);
  Require(trimmed.data() >= text.data() &&
          trimmed.data() + trimmed.size() <= text.data() + text.size());
  Require(utils::TrimWhiteSpace(trimmed) == trimmed);
  Require(!StartsWithWhiteSpace(trimmed));
}

void CheckSplit(std::string_view field) {
  const std::optional<types::Field> record = utils::SplitStructField(field);
  if (field.starts_with("//") || field.starts_with("/*")) Require(!record);
  if (!record) return;
  Require(!record->Name.empty() && record->Name != "type" && !record->Name.starts_with('}') &&
          !record->Name.starts_with('{'));
  Require(record->Name.find(' ') == std::string::npos);
  Require(record->Type.find(' ') == std::string::npos);
  const std::size_t startBacktip = field.find('`');
  if (startBacktip == std::string_view::npos) {
    Require(record->Medatada.empty());
    return;
  }
  Require(!record->Medatada.empty() && record->Medatada.front().starts_with('`'));
  std::string joined;
  for (std::size_t k = 0; k < record->Medatada.size(); ++k) {
    if (k > 0) joined += ' ';
    joined += record->Medatada[k];
  }
  Require(joined == utils::TrimWhiteSpace(field.substr(startBacktip)));
}

// The lines ahead of the first occurrence, counted with each kind of vector the CPU has.
void CheckLinesWithout(std::string_view data, std::string_view needle) {
  const std::string_view before = data.substr(0, std::min(data.find(needle), data.size()));
  const std::size_t lastLf = before.rfind('\n');
  const std::size_t size = lastLf == std::string_view::npos ? 0 : lastLf + 1;
  const auto count = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  for (const cmd::Vectors vectors : {cmd::Vectors::Bytes16, cmd::WidestVectors()}) {
    const cmd::LinesWithout lines = cmd::CountLinesWithout(data, needle, vectors);
    Require(lines.count == count && lines.size == size);
  }
}

// The input's first byte tells how many texts to seek; NUL bytes cut the rest into the texts.
void CheckSearches(std::string_view data) {
  if (data.empty()) return;
  const std::size_t sought = static_cast<unsigned char>(data[0]) % 4;
  data.remove_prefix(1);
  std::vector<std::string_view> parts;
  for (std::size_t k = 0; k < sought; ++k) {
    const std::size_t cut = data.find('\0');
    parts.push_back(data.substr(0, cut));
    data.remove_prefix(cut == std::string_view::npos ? data.size() : cut + 1);
  }
  bool all = true;
  for (const std::string_view part : parts) {
    Require(utils::FindBytes(data, part) == data.find(part));
    all = all && data.find(part) != std::string_view::npos;
    CheckLinesWithout(data, part);
  }
  Require(utils::ContainsMany(data, parts) == all);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  CheckTrim(data);
  CheckSplit(data);
  CheckSplit(utils::TrimWhiteSpace(data));
  CheckSearches(data);
  return 0;
}
