// The whole scan over arbitrary file contents and struct names, run in this process: the echoed
// numbers, the records and the listing are checked against a plain line-by-line scan.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/line_reader.hpp"
#include "cmd/output.hpp"
#include "cmd/scan_struct.hpp"
#include "cmd/write_listing.hpp"
#include "tests/captured_output.hpp"
#include "tests/line_numbers.hpp"
#include "utils/contains_many.hpp"
#include "utils/split_struct_field.hpp"
#include "utils/trim_white_space.hpp"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

cmd::LineReader ReaderOver(std::string_view file, std::size_t& offset, std::size_t chunk) {
  return cmd::LineReader([file, &offset, chunk](char* buffer, std::size_t room) -> ssize_t {
    const std::size_t count = std::min({room, chunk, file.size() - offset});
    std::memcpy(buffer, file.data() + offset, count);
    offset += count;
    return static_cast<ssize_t>(count);
  });
}

struct Plain {
  std::size_t echoed = 0;
  std::vector<types::Field> fields;
};

// Every line tested, none skipped: the rules as they read.
Plain ScanPlainly(std::string_view file, std::string_view structName) {
  std::size_t offset = 0;
  cmd::LineReader scanner = ReaderOver(file, offset, 4096);
  const std::array<std::string_view, 3> declaration = {structName, "type", "struct"};
  Plain plain;
  bool structFound = false;
  bool braceSeen = false;
  std::int64_t bracketsCount = 0;
  while (const auto line = scanner.Next()) {
    if (structFound && braceSeen && bracketsCount <= 0) break;
    ++plain.echoed;
    if (utils::ContainsMany(*line, declaration)) structFound = true;
    if (!structFound) continue;
    const auto opened = std::count(line->begin(), line->end(), '{');
    bracketsCount += opened - std::count(line->begin(), line->end(), '}');
    braceSeen = braceSeen || opened > 0;
    if (auto field = utils::SplitStructField(utils::TrimWhiteSpace(*line))) {
      plain.fields.push_back(std::move(*field));
    }
  }
  return plain;
}

}  // namespace

// Layout: the read size (1 byte), the name's length (1 byte), the name, then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t chunk = std::size_t{bytes[0]} * 64 + 1;
  const std::size_t nameSize = std::min<std::size_t>(bytes[1] % 16, size - 2);
  const std::string_view structName(reinterpret_cast<const char*>(bytes) + 2, nameSize);
  const std::string_view file(structName.data() + nameSize, size - 2 - nameSize);

  std::vector<types::Field> fields;
  const std::string echoed = testing_support::Captured([&](cmd::Output& out) {
    std::size_t offset = 0;
    cmd::LineReader scanner = ReaderOver(file, offset, chunk);
    fields = cmd::ScanStruct(scanner, out, structName);
  });
  const std::string listing =
      testing_support::Captured([&](cmd::Output& out) { cmd::WriteListing(out, fields); });

  // Consecutive numbers from 1, the records of the plain scan, and one listing line.
  const Plain plain = ScanPlainly(file, structName);
  Require(echoed == testing_support::LineNumbers(static_cast<long>(plain.echoed)));
  Require(fields == plain.fields);
  Require(listing.starts_with('[') && listing.ends_with("]\n"));
  Require(std::count(listing.begin(), listing.end(), '\n') == 1);
  return 0;
}
