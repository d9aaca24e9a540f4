#include "cmd/out/write_listing.hpp"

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
  cmd::Fields fields;
  for (const Field& record : records) fields.Append(record);
  return testing_support::Captured([&](cmd::Output& out) { cmd::WriteListing(out, fields); });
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

// A record that ends a byte before a block's end, at it, or a byte past it: the second one,
// whose space and text take 12 bytes, after a first record that ends where shift says. Each
// block holds no more than its size: a record written past the first block's end would still
// read back whole from the memory after it.
TEST(WriteListingTest, RecordAtABlocksEndStaysWhole) {
  constexpr std::size_t kSecondRecord = 12;
  for (const long shift : {-1L, 0L, 1L, static_cast<long>(kSecondRecord)}) {
    const std::size_t firstEnds = cmd::Fields::kFirstBlockSize - kSecondRecord + shift;
    // "{", the name, " ", "T", " [", "]}".
    const std::string name(firstEnds - 7, 'n');
    const std::vector<Field> records = {Field{name, "T", ""}, Field{"A", "B", "`x`"},
                                        Field{"C", "D", "` `"}};
    EXPECT_TRUE(Listing(records) == "[{" + name + " T []} {A B [`x`]} {C D [` `]}]\n")
        << "shift " << shift;
    cmd::Fields fields;
    for (const Field& record : records) fields.Append(record);
    std::vector<std::size_t> sizes;
    fields.ForEachBlock([&sizes](std::string_view block) { sizes.push_back(block.size()); });
    ASSERT_FALSE(sizes.empty());
    EXPECT_LE(sizes[0], cmd::Fields::kFirstBlockSize) << "shift " << shift;
    for (std::size_t k = 1; k < sizes.size(); ++k) {
      EXPECT_LE(sizes[k], cmd::Fields::kBlockSize) << "shift " << shift;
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
}

}  // namespace
