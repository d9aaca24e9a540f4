/*
 * Lists fields into a captured output and compares the whole text byte for byte, over a table of
 * small cases and then one long listing.
 */
#include "cmd/write_listing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/captured_output.hpp"

namespace {

using types::Field;

std::string Listing(const types::Fields& fields) {
  return testing_support::Captured([&](cmd::Output& out) { cmd::WriteListing(out, fields); });
}

struct Case {
  // Ends the name of the generated test, so gtest needs it unique and made of letters, digits or
  // underscores.
  const char* name;
  types::Fields fields;
  std::string expected;
};

// Found by gtest through argument-dependent lookup, so a failure shows the case's name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WriteListingTest : public testing::TestWithParam<Case> {};

TEST_P(WriteListingTest, WritesOneBracketedLine) {
  EXPECT_EQ(Listing(GetParam().fields), GetParam().expected);
}

// No tag words and one empty word list alike, as "[]". In BytesAsHeld the lengths 2 and 16 keep
// the NUL byte, where a string made from the bare literal would stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteListingTest,
    testing::Values(
        Case{"Empty", {}, "[]\n"},
        Case{"TwoRecords",
             {Field{"ID", "int", {"`json:\"id\"`"}},
              Field{"Name", "string", {"`json:\"name\"", "db:\"user_name\"`"}}},
             "[{ID int [`json:\"id\"`]} {Name string [`json:\"name\" db:\"user_name\"`]}]\n"},
        Case{"NoTagWords", {Field{"Age", "int", {}}}, "[{Age int []}]\n"},
        Case{"OneEmptyTagWord", {Field{"Age", "int", {""}}}, "[{Age int []}]\n"},
        Case{"EmptyFirstTagWord", {Field{"A", "B", {"", "x"}}}, "[{A B [ x]}]\n"},
        Case{"EmptyMiddleTagWord", {Field{"A", "B", {"x", "", "y"}}}, "[{A B [x  y]}]\n"},
        Case{"EmptyNameAndType", {Field{"", "", {}}}, "[{  []}]\n"},
        Case{"BytesAsHeld",
             {Field{std::string("\xFF\0", 2), "\"q\"", {"\\n"}}},
             std::string("[{\xFF\0 \"q\" [\\n]}]\n", 16)}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The 20000 records list to 368,892 bytes, so text lost, repeated or reordered between writes of
// the buffer breaks the comparison.
TEST(WriteListingTest, ListingLongerThanTheOutputBufferStaysWhole) {
  types::Fields fields;
  std::string expected = "[";
  for (int k = 0; k < 20000; ++k) {
    const std::string name = std::string("F").append(std::to_string(k));
    fields.push_back(Field{name, "int", {"`k`"}});
    expected.append(k > 0 ? " {" : "{").append(name).append(" int [`k`]}");
  }
  expected += "]\n";
  EXPECT_EQ(Listing(fields), expected);
}

}  // namespace
