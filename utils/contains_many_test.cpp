#include "utils/contains_many.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/case_name.hpp"

namespace {

struct Case {
  const char* name;
  std::string str;
  std::vector<std::string_view> substrs;
  bool expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ContainsManyTest : public testing::TestWithParam<Case> {};

TEST_P(ContainsManyTest, FindsEveryTextOrFails) {
  const Case& c = GetParam();
  EXPECT_EQ(utils::ContainsMany(c.str, c.substrs), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContainsManyTest,
    testing::Values(
        Case{"Declaration", "type User struct {", {"User", "type", "struct"}, true},
        Case{"OrderDoesNotMatter", "struct type User", {"User", "type", "struct"}, true},
        Case{"InsideLongerWords", "types UserRole structure", {"User", "type", "struct"}, true},
        Case{"CaseSensitive", "type User STRUCT {", {"User", "type", "struct"}, false},
        Case{"OneMissing", "type Account struct {", {"User", "type", "struct"}, false},
        Case{"EmptyList", "anything", {}, true}, Case{"EmptyTextAlwaysFound", "", {""}, true},
        Case{"EmptyTextAmongOthers", "type X struct", {"", "type"}, true},
        Case{"NothingInEmptyLine", "", {"type"}, false},
        Case{"BytesNotCharacters",
             std::string("a\0b\xff", 4),
             {std::string_view("\0b\xff", 3)},
             true},
        Case{"RepeatedTextNeedsOnlyOneOccurrence", "type", {"type", "type"}, true}),
    testing_support::CaseName<Case>);

}  // namespace
