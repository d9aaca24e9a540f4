#include "cmd/scan_struct.hpp"

#include <gtest/gtest.h>

#include <string>

#include "cmd/write/write_listing.hpp"
#include "tests/captured_output.hpp"
#include "tests/line_numbers.hpp"
#include "tests/scripted_reader.hpp"

namespace {

using testing_support::kBothSources;
using testing_support::LineNumbers;
using Source = cmd::LineReader::Source;

struct ScanOutput {
  std::string echoed;
  std::string listing;
  std::optional<cmd::Reason> failure;
};

// Scans text served in reads of chunkSize bytes; gives the echoed numbers and the listing.
ScanOutput Scan(const std::string& text, std::size_t chunkSize, std::string_view structName,
                Source source) {
  testing_support::ScriptedReader file(text, chunkSize);
  cmd::LineReader scanner(file.Source(), source);
  ScanOutput result;
  cmd::Records fields;
  result.echoed = testing_support::Captured(
      [&](cmd::Output& out) { fields = cmd::ScanStruct(scanner, out, structName); });
  result.listing =
      testing_support::Captured([&](cmd::Output& out) { cmd::WriteListing(out, fields); });
  result.failure = scanner.ReadFailure();
  return result;
}

// Near misses before the declaration: the name alone, the name cut short, the name split over
// two lines. Whatever the read sizes, the declaration on line 6, which ends with the name, must
// be found.
TEST(ScanStructTest, FindsTheDeclarationWhereverTheReadsSplitIt) {
  const std::string text =
      "Target without the other words\nTarge type struct\nTar\nget type struct\n"
      "a type struct Targ\ntype X struct { // Target\n\tA int\n}\nB int\nC int\n";
  for (const Source source : kBothSources) {
    for (std::size_t chunkSize = 1; chunkSize <= text.size(); ++chunkSize) {
      const ScanOutput result = Scan(text, chunkSize, "Target", source);
      ASSERT_EQ(result.echoed, LineNumbers(8)) << "reads of " << chunkSize;
      ASSERT_EQ(result.listing, "[{A int []}]\n") << "reads of " << chunkSize;
    }
  }
}

// The declaration line after lines of 100 bytes and one shorter one, so that it starts at every
// place around the ends of the first buffer-fulls.
TEST(ScanStructTest, FindsTheDeclarationAcrossBufferBoundaries) {
  for (const Source source : kBothSources) {
    for (const std::size_t boundary : {std::size_t{4096}, cmd::LineReader::kCapacity}) {
      for (std::size_t padding = boundary - 40; padding <= boundary + 10; ++padding) {
        std::string text;
        for (std::size_t k = 0; k < padding / 100; ++k) text.append(99, 'x').append("\n");
        text.append(padding % 100, 'y').append("\ntype X struct { // Target\n\tA int\n}\nB\n");
        const ScanOutput result = Scan(text, 1 << 20, "Target", source);
        ASSERT_EQ(result.echoed, LineNumbers(static_cast<long>(padding / 100) + 4))
            << "padding " << padding;
        ASSERT_EQ(result.listing, "[{A int []}]\n") << "padding " << padding;
      }
    }
  }
}

// The records are views into the reader's buffer until they are kept: fields of 100 bytes, the
// first after a line that puts its start at every place around the ends of the first
// buffer-fulls, each read in one piece or in reads of 7 bytes.
TEST(ScanStructTest, FieldsAtTheEndOfTheBufferAreKeptWhole) {
  std::string fields;
  std::string listing = "[";
  for (int k = 0; k < 3; ++k) {
    const std::string name(1, static_cast<char>('A' + k));
    std::string tag(91, ' ');
    tag.front() = tag.back() = '`';
    fields.append("\t").append(name).append(" int ").append(tag).append("\n");
    listing.append(k > 0 ? " {" : "{").append(name).append(" int [").append(tag).append("]}");
  }
  listing += "]\n";
  for (const Source source : kBothSources) {
    for (const std::size_t boundary : {std::size_t{4096}, cmd::LineReader::kCapacity}) {
      for (std::size_t padding = boundary - 120; padding <= boundary; padding += 3) {
        std::string text(padding - 18, 'x');
        text.append("\ntype T struct {\n").append(fields).append("}\nB\n");
        for (const std::size_t chunkSize : {std::size_t{1} << 20, std::size_t{7}}) {
          const ScanOutput result = Scan(text, chunkSize, "T", source);
          ASSERT_EQ(result.echoed, LineNumbers(6)) << "padding " << padding;
          ASSERT_EQ(result.listing, listing) << "padding " << padding;
        }
      }
    }
  }
}

TEST(ScanStructTest, EmptyNameMatchesTheFirstLineWithTypeAndStruct) {
  for (const Source source : kBothSources) {
    const ScanOutput result = Scan("\nx\ntype struct {\n\tA int\n}\nB\n", 3, "", source);
    EXPECT_EQ(result.echoed, LineNumbers(5));
    EXPECT_EQ(result.listing, "[{A int []}]\n");
  }
}

// The line read and dropped after the struct is checked against the limit like any other,
// wherever it starts; nothing after it is.
TEST(ScanStructTest, DroppedLineOverTheLimitFailsWhereverItStarts) {
  const std::string head = "type T struct {\n\tA int\n}\n";
  for (const Source source : kBothSources) {
    for (std::size_t padding = 0; padding < cmd::LineReader::kCapacity; padding += 1531) {
      const std::string before = std::string(padding, 'p') + "\n" + head;
      for (const std::size_t length : {std::size_t{65535}, std::size_t{65536}}) {
        const std::string text =
            before + std::string(length, 'd') + "\n" + std::string(70000, 'n') + "\n";
        const ScanOutput result = Scan(text, 1 << 20, "T", source);
        ASSERT_EQ(result.echoed, LineNumbers(4)) << "padding " << padding;
        ASSERT_EQ(result.listing, "[{A int []}]\n") << "padding " << padding;
        if (length > cmd::LineReader::kLongestLine) {
          ASSERT_EQ(result.failure, cmd::Reason{cmd::LineTooLong{}}) << "padding " << padding;
        } else {
          ASSERT_FALSE(result.failure.has_value()) << "padding " << padding;
        }
      }
    }
  }
}

}  // namespace
