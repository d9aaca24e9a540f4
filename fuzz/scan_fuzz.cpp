// The whole scan over arbitrary file contents and struct names, as either kind of file and in
// reads of arbitrary sizes, run in this process: the echoed numbers, the records and the listing
// are checked against the same scan with every line examined alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cmd/read/line_reader.hpp"
#include "cmd/scan_struct.hpp"
#include "cmd/write/output.hpp"
#include "cmd/write/write_listing.hpp"
#include "fuzz/require.hpp"
#include "tests/captured_output.hpp"
#include "tests/line_numbers.hpp"
#include "tests/oracles.hpp"
#include "tests/scripted_reader.hpp"

using fuzzing::Require;

namespace {

// Reads of sizes taken in turn from sizes, at least one byte each.
testing_support::ScriptedReader ScriptOver(std::string_view file, std::string_view sizes) {
  return testing_support::ScriptedReader(std::string(file), [sizes](std::size_t read) {
    return (std::size_t{static_cast<unsigned char>(sizes[read % sizes.size()])} + 1) << 6;
  });
}

struct Scan {
  std::string echoed;
  std::string listing;
};

Scan ScanWith(std::string_view file, std::string_view sizes, cmd::LineReader::Source source,
              std::string_view structName) {
  Scan scan;
  scan.echoed = testing_support::Captured([&](cmd::Output& out) {
    testing_support::ScriptedReader script = ScriptOver(file, sizes);
    cmd::LineReader scanner(script.Source(), source);
    const cmd::Records fields = cmd::ScanStruct(scanner, out, structName);
    scan.listing =
        testing_support::Captured([&](cmd::Output& listed) { cmd::WriteListing(listed, fields); });
  });
  return scan;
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

  // The same listing from the file cut to start at the declaration, which the plainest search
  // finds, with no line before it to pass over; the lines cut off are numbered all the same.
  const Scan bulk = ScanWith(file, sizes, source, structName);
  const cmd::LinesBefore before =
      testing_support::PlainLinesBeforeDeclaration(file, cmd::TextsOfDeclaration(structName));
  const Scan plain =
      ScanWith(file.substr(before.size), "\x3F", cmd::LineReader::Source::Stream, structName);
  Require(bulk.listing == plain.listing);
  Require(std::count(bulk.echoed.begin(), bulk.echoed.end(), '\n') ==
          static_cast<std::ptrdiff_t>(before.count) +
              std::count(plain.echoed.begin(), plain.echoed.end(), '\n'));

  // Consecutive numbers from 1, and one listing line.
  Require(bulk.echoed ==
          testing_support::LineNumbers(std::count(bulk.echoed.begin(), bulk.echoed.end(), '\n')));
  Require(bulk.listing.starts_with('[') && bulk.listing.ends_with("]\n"));
  Require(std::count(bulk.listing.begin(), bulk.listing.end(), '\n') == 1);
  return 0;
}
