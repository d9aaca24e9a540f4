// The whole scan over arbitrary file contents and struct names, as either kind of file and in
// reads of arbitrary sizes, run in this process: the echoed numbers, the records and the listing
// are checked against a plain line-by-line scan.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/line_reader.hpp"
#include "cmd/output.hpp"
#include "cmd/scan_struct.hpp"
#include "cmd/write_listing.hpp"
#include "tests/captured_output.hpp"
#include "tests/line_numbers.hpp"
#include "tests/scripted_reader.hpp"
#include "utils/contains_many.hpp"
#include "utils/split_struct_field.hpp"
#include "utils/trim_white_space.hpp"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Reads of sizes taken in turn from sizes, at least one byte each.
testing_support::ScriptedReader ScriptOver(std::string_view file, std::string_view sizes) {
  return testing_support::ScriptedReader(std::string(file), [sizes](std::size_t read) {
    return (std::size_t{static_cast<unsigned char>(sizes[read % sizes.size()])} + 1) << 6;
  });
}

struct Plain {
  std::size_t echoed = 0;
  std::vector<types::Field> fields;
};

// Every line tested, none skipped: the rules as they read.
Plain ScanPlainly(std::string_view file, std::string_view structName) {
  testing_support::ScriptedReader script = ScriptOver(file, "\x3F");
  cmd::LineReader scanner(script.Source(), cmd::LineReader::Source::Stream);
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

// Layout: the kind of file (1 byte, its low bit), 4 bytes of read sizes, the name's length
// (1 byte), the name, then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  constexpr std::size_t kHeader = 6;
  if (size < kHeader) return 0;
  const auto source =
      (bytes[0] & 1) != 0 ? cmd::LineReader::Source::RegularFile : cmd::LineReader::Source::Stream;
  const std::string_view sizes(reinterpret_cast<const char*>(bytes) + 1, 4);
  const std::size_t nameSize = std::min<std::size_t>(bytes[5] % 16, size - kHeader);
  const std::string_view structName(reinterpret_cast<const char*>(bytes) + kHeader, nameSize);
  const std::string_view file(structName.data() + nameSize, size - kHeader - nameSize);

  std::vector<types::Field> fields;
  const std::string echoed = testing_support::Captured([&](cmd::Output& out) {
    testing_support::ScriptedReader script = ScriptOver(file, sizes);
    cmd::LineReader scanner(script.Source(), source);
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
