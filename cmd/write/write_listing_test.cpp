#include "cmd/write/write_listing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/captured_output.hpp"
#include "tests/case_name.hpp"

namespace {

using types::Field;

// Lines a name and a type are taken from, one byte apart: a space, as the split leaves them, and
// another byte, which the listing does not show. Each comes second, after the record that takes
// the first block.
constexpr std::string_view kSpaced = "Age int";
constexpr std::string_view kJoined = "Age-int";

// The records kept in the one buffer, then listed.
std::string Listing(const std::vector<Field>& records) {
  cmd::Records fields;
  for (const Field& record : records) fields.Append(record);
  return testing_support::Captured([&](cmd::Output& out) { cmd::WriteListing(out, fields); });
}

// Two one-letter records, which the listing would make 4 times longer than their lines: the
// second has every record after it in its block kept compactly.
const std::vector<Field> kShortest = {Field{"a", "", ""}, Field{"b", "", ""}};
constexpr std::string_view kShortestListed = "{a  []} {b  []}";

std::vector<Field> AfterTheShortest(const std::vector<Field>& records) {
  std::vector<Field> after = kShortest;
  after.insert(after.end(), records.begin(), records.end());
  return after;
}

// The listing of records listed after the shortest.
std::string ListedAfterTheShortest(const std::string& listing) {
  return "[" + std::string(kShortestListed) + (listing == "[]\n" ? "" : " ") + listing.substr(1);
}

struct Case {
  const char* name;
  std::vector<Field> records;
  std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WriteListingTest : public testing::TestWithParam<Case> {};

TEST_P(WriteListingTest, WritesOneBracketedLine) {
  EXPECT_EQ(Listing(GetParam().records), GetParam().expected);
}

TEST_P(WriteListingTest, WritesTheSameKeptCompactly) {
  EXPECT_EQ(Listing(AfterTheShortest(GetParam().records)),
            ListedAfterTheShortest(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteListingTest,
    testing::Values(
        Case{.name = "Empty", .records = {}, .expected = "[]\n"},
        Case{.name = "TwoRecords",
             .records = {Field{"ID", "int", "`json:\"id\"`"},
                         Field{"Name", "string", "`json:\"name\" db:\"user_name\"`"}},
             .expected =
                 "[{ID int [`json:\"id\"`]} {Name string [`json:\"name\" db:\"user_name\"`]}]\n"},
        Case{.name = "NoTagWords",
             .records = {Field{"Age", "int", ""}},
             .expected = "[{Age int []}]\n"},
        Case{.name = "EmptyFirstTagWord",
             .records = {Field{"A", "B", " x"}},
             .expected = "[{A B [ x]}]\n"},
        Case{.name = "EmptyMiddleTagWord",
             .records = {Field{"A", "B", "x  y"}},
             .expected = "[{A B [x  y]}]\n"},
        Case{.name = "NameAndTypeOneSpaceApart",
             .records = {Field{"A", "B", ""}, Field{kSpaced.substr(0, 3), kSpaced.substr(4), ""}},
             .expected = "[{A B []} {Age int []}]\n"},
        Case{
            .name = "NameAndTypeOneOtherByteApart",
            .records = {Field{"A", "B", ""}, Field{kJoined.substr(0, 3), kJoined.substr(4), "`t`"}},
            .expected = "[{A B []} {Age int [`t`]}]\n"},
        Case{.name = "EmptyNameAndType", .records = {Field{"", "", ""}}, .expected = "[{  []}]\n"},
        Case{.name = "BytesAsHeld",
             .records = {Field{std::string_view("\xFF\0", 2), "\"q\"", "\\n"}},
             .expected = std::string("[{\xFF\0 \"q\" [\\n]}]\n", 16)}),
    testing_support::CaseName<Case>);

// The shortest records among others in one block, and the next block's records kept as their
// listing reads again until the next of the shortest.
TEST(WriteListingTest, ShortestRecordsAmongOthers) {
  std::vector<Field> records;
  std::string expected = "[";
  for (int k = 0; k < 20000; ++k) {
    const bool shortest = k % 1000 == 0;
    records.push_back(shortest ? Field{"a", "", ""} : Field{"Name", "string", "`json`"});
    expected += k == 0 ? "{" : " {";
    expected += shortest ? "a  []}" : "Name string [`json`]}";
  }
  EXPECT_EQ(Listing(records), expected + "]\n");
}

// The name that, with "T" as its type, makes a record that takes bytes in one form.
std::string NameTaking(std::size_t bytes, std::size_t (*size)(const Field&)) {
  std::string name(bytes - size(Field{"", "T", ""}), 'n');
  while (size(Field{name, "T", ""}) > bytes) name.pop_back();
  return name;
}

// A record that ends a byte before a block's end, at it, or a byte past it: the one after a
// record that ends where shift says, which goes whole into one block or the next. A record
// written past the first block's end would still read back whole from the memory after it, so
// what the first block gives is checked to lie within its size. A record longer than a block
// takes blocks of its own.
TEST(WriteListingTest, RecordAtABlocksEndStaysWhole) {
  const Field next{"A", "B", "`x`"};
  const std::string longTag(cmd::Records::kBlockSize + 1, 't');
  for (const bool compact : {false, true}) {
    const std::vector<Field> before = compact ? kShortest : std::vector<Field>{};
    const std::size_t beforeSize =
        compact ? cmd::Records::ListedSize(kShortest[0]) + cmd::Records::CompactSize(kShortest[1])
                : 0;
    const auto size = compact ? cmd::Records::CompactSize : cmd::Records::ListedSize;
    const std::size_t nextSize = size(next);
    for (const long shift : {-1L, 0L, 1L, static_cast<long>(nextSize)}) {
      const std::size_t firstEnds = cmd::Records::kFirstBlockSize - nextSize + shift;
      const std::string name = NameTaking(firstEnds - beforeSize, size);
      ASSERT_EQ(beforeSize + size(Field{name, "T", ""}), firstEnds);
      std::vector<Field> records = before;
      records.insert(records.end(), {Field{name, "T", ""}, next, Field{"C", "D", longTag},
                                     Field{"E", "F", "` `"}});
      std::string listing = "[{" + name + " T []} {A B [`x`]} {C D [";
      listing += longTag;
      listing += "]} {E F [` `]}]\n";
      EXPECT_TRUE(Listing(records) == (compact ? ListedAfterTheShortest(listing) : listing))
          << "shift " << shift << (compact ? ", kept compactly" : "");
      cmd::Records fields;
      for (const Field& record : records) fields.Append(record);
      // The first block starts with the first record's space, which the listing leaves out.
      const char* firstBlock = nullptr;
      const auto withinFirstBlock = [&](std::string_view text) {
        if (firstBlock == nullptr) firstBlock = text.data() - 1;
        const char* const blockEnd = firstBlock + cmd::Records::kFirstBlockSize;
        if (text.data() >= firstBlock && text.data() < blockEnd) {
          EXPECT_LE(text.data() + text.size(), blockEnd) << "shift " << shift;
        }
      };
      fields.ForEachRecord(withinFirstBlock, [&](cmd::Records::CompactRecords compact) {
        while (!compact.Empty()) {
          const auto [head, tag] = compact.Next();
          withinFirstBlock(head);
          withinFirstBlock(tag);
        }
      });
    }
  }
}

TEST(WriteListingTest, ListingLongerThanTheOutputBufferStaysWhole) {
  std::vector<std::string> names;
  std::string expected = "[";
  for (int k = 0; k < 20000; ++k) {
    names.push_back(std::string("F").append(std::to_string(k)));
    expected.append(k > 0 ? " {" : "{").append(names.back()).append(" int [`k`]}");
  }
  expected += "]\n";
  std::vector<Field> records;
  records.reserve(names.size());
  for (const std::string& name : names) records.push_back(Field{name, "int", "`k`"});
  EXPECT_EQ(Listing(records), expected);
  EXPECT_EQ(Listing(AfterTheShortest(records)), ListedAfterTheShortest(expected));
}

}  // namespace
