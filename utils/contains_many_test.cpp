/*
 * Runs ContainsMany over a table of lines and text lists, each row a test of its own that expects
 * true or false.
 */
#include "utils/contains_many.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/case_name.hpp"

namespace {

struct Case {
  const char* name;
  // Owned and with its own length, so that a row can hold a NUL byte.
  std::string str;
  // Views only: the rows take them from string literals, which last for the whole run.
  std::vector<std::string_view> substrs;
  bool expected;
};

// gtest finds this by the argument's type, so it has to stay in Case's namespace; without it a
// failure would print the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ContainsManyTest : public testing::TestWithParam<Case> {};

TEST_P(ContainsManyTest, FindsEveryTextOrFails) {
  const Case& c = GetParam();
  EXPECT_EQ(utils::ContainsMany(c.str, c.substrs), c.expected);
}

// BytesNotCharacters gives its lengths, 4 and 3, because a literal read as a C string ends at its
// first NUL: the text sought would then be empty, and the row would pass without comparing a byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainsManyTest,
    testing::Values(
        Case{.name = "Declaration",
             .str = "type User struct {",
             .substrs = {"User", "type", "struct"},
             .expected = true},
        Case{.name = "OrderDoesNotMatter",
             .str = "struct type User",
             .substrs = {"User", "type", "struct"},
             .expected = true},
        Case{.name = "InsideLongerWords",
             .str = "types UserRole structure",
             .substrs = {"User", "type", "struct"},
             .expected = true},
        Case{.name = "CaseSensitive",
             .str = "type User STRUCT {",
             .substrs = {"User", "type", "struct"},
             .expected = false},
        Case{.name = "OneMissing",
             .str = "type Account struct {",
             .substrs = {"User", "type", "struct"},
             .expected = false},
        Case{.name = "EmptyList", .str = "anything", .substrs = {}, .expected = true},
        Case{.name = "EmptyTextAlwaysFound", .str = "", .substrs = {""}, .expected = true},
        Case{.name = "EmptyTextAmongOthers",
             .str = "type X struct",
             .substrs = {"", "type"},
             .expected = true},
        Case{.name = "NothingInEmptyLine", .str = "", .substrs = {"type"}, .expected = false},
        Case{.name = "BytesNotCharacters",
             .str = std::string("a\0b\xff", 4),
             .substrs = {std::string_view("\0b\xff", 3)},
             .expected = true},
        Case{.name = "RepeatedTextNeedsOnlyOneOccurrence",
             .str = "type",
             .substrs = {"type", "type"},
             .expected = true}),
    testing_support::CaseName<Case>);

}  // namespace
