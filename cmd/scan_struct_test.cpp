#include "cmd/scan_struct.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmd/write_listing.hpp"
#include "tests/captured_output.hpp"
#include "tests/line_numbers.hpp"

namespace {

using testing_support::LineNumbers;

struct ScanOutput {
  std::string echoed;
  std::string listing;
};

// Scans text served in reads of chunkSize bytes; gives the echoed numbers and the listing.
ScanOutput Scan(const std::string& text, std::size_t chunkSize, std::string_view structName) {
  std::size_t offset = 0;
  cmd::LineReader scanner([&](char* buffer, std::size_t size) -> ssize_t {
    const std::size_t count = text.copy(buffer, std::min(size, chunkSize), offset);
    offset += count;
    return static_cast<ssize_t>(count);
  });
  ScanOutput result;
  std::vector<types::Field> fields;
  result.echoed = testing_support::Captured(
      [&](cmd::Output& out) { fields = cmd::ScanStruct(scanner, out, structName); });
  result.listing =
      testing_support::Captured([&](cmd::Output& out) { cmd::WriteListing(out, fields); });
  return result;
}

// Near misses before the declaration: the name alone, the name cut short, the name split over
// two lines. Whatever the read sizes, the declaration on line 6, which ends with the name, must
// be found.
TEST(ScanStructTest, FindsTheDeclarationWhereverTheReadsSplitIt) {
  const std::string text =
      "Target without the other words\nTarge type struct\nTar\nget type struct\n"
      "a type struct Targ\ntype X struct { // Target\n\tA int\n}\nB int\nC int\n";
  for (std::size_t chunkSize = 1; chunkSize <= text.size(); ++chunkSize) {
    const ScanOutput result = Scan(text, chunkSize, "Target");
    ASSERT_EQ(result.echoed, LineNumbers(8)) << "reads of " << chunkSize;
    ASSERT_EQ(result.listing, "[{A int []}]\n") << "reads of " << chunkSize;
  }
}

TEST(ScanStructTest, FindsTheDeclarationAcrossTheFirstBufferBoundary) {
  for (std::size_t padding = 4070; padding <= 4100; ++padding) {
    const std::string text =
        std::string(padding, 'x') + "\ntype X struct { // Target\n\tA int\n}\nB\n";
    const ScanOutput result = Scan(text, 1 << 20, "Target");
    ASSERT_EQ(result.echoed, LineNumbers(4)) << "padding " << padding;
    ASSERT_EQ(result.listing, "[{A int []}]\n") << "padding " << padding;
  }
}

TEST(ScanStructTest, EmptyNameMatchesTheFirstLineWithTypeAndStruct) {
  const ScanOutput result = Scan("\nx\ntype struct {\n\tA int\n}\nB\n", 3, "");
  EXPECT_EQ(result.echoed, LineNumbers(5));
  EXPECT_EQ(result.listing, "[{A int []}]\n");
}

}  // namespace
