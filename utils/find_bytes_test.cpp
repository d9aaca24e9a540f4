#include "utils/find_bytes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* name;
  std::string str;
  std::string substr;
  std::size_t expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FindBytesTest : public testing::TestWithParam<Case> {};

TEST_P(FindBytesTest, FindsTheFirstOccurrence) {
  EXPECT_EQ(utils::FindBytes(GetParam().str, GetParam().substr), GetParam().expected);
}

constexpr std::size_t kNone = std::string_view::npos;

INSTANTIATE_TEST_SUITE_P(
    Cases, FindBytesTest,
    testing::Values(Case{"AtTheStart", "User x", "User", 0}, Case{"AtTheEnd", "x User", "User", 2},
                    Case{"FirstOfTwo", "aUbUserUser", "User", 3},
                    Case{"FirstByteRepeatsBeforeTheMatch", "UUUUser", "User", 3},
                    Case{"CutOffAtTheEnd", "xUse", "User", kNone},
                    Case{"Missing", "type struct", "User", kNone},
                    Case{"LongerThanTheText", "Us", "User", kNone},
                    Case{"EmptySubstring", "abc", "", 0}, Case{"EmptyText", "", "", 0},
                    Case{"OneByte", "abc", "c", 2},
                    Case{"BytesWithNul", std::string("a\0b\0c", 5), std::string("\0c", 2), 3}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
