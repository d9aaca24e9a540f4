#include "utils/find_bytes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::size_t kNone = std::string_view::npos;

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

// A needle of one letter but for its last byte, in texts of that letter: every place nearly
// matches, the case that made a search by the first byte quadratic. Each needle is put at the
// start, in the middle and at the end of a short text, searched by its first byte, and of a long
// one, searched by memmem; and left out, where the text nearly holds it everywhere.
struct PeriodicCase {
  std::size_t needleSize;
  std::size_t textSize;
};

class PeriodicNeedleTest : public testing::TestWithParam<PeriodicCase> {};

TEST_P(PeriodicNeedleTest, FindsItWhereverItStandsAndNowhereElse) {
  const auto [needleSize, textSize] = GetParam();
  const std::string needle = std::string(needleSize - 1, 'a') + "b";
  const std::string text(textSize, 'a');
  EXPECT_EQ(utils::FindBytes(text, needle), kNone);
  for (const std::size_t at :
       {std::size_t{0}, (textSize - needleSize) / 2, textSize - needleSize}) {
    std::string planted = text;
    planted.replace(at, needleSize, needle);
    EXPECT_EQ(utils::FindBytes(planted, needle), at) << "at " << at;
  }
  // One byte too few: the needle cannot fit.
  EXPECT_EQ(utils::FindBytes(needle.substr(1), needle), kNone);
}

constexpr std::size_t kLongText = 100000;

INSTANTIATE_TEST_SUITE_P(Sizes, PeriodicNeedleTest,
                         testing::Values(PeriodicCase{1, 100}, PeriodicCase{2, 100},
                                         PeriodicCase{3, 100}, PeriodicCase{4, 100},
                                         PeriodicCase{16, 100},
                                         PeriodicCase{256, utils::kShortText},
                                         PeriodicCase{1, kLongText}, PeriodicCase{2, kLongText},
                                         PeriodicCase{3, kLongText}, PeriodicCase{4, kLongText},
                                         PeriodicCase{16, kLongText}, PeriodicCase{256, kLongText},
                                         PeriodicCase{257, kLongText},
                                         PeriodicCase{32768, kLongText}),
                         [](const testing::TestParamInfo<PeriodicCase>& info) {
                           return "Needle" + std::to_string(info.param.needleSize) + "InText" +
                                  std::to_string(info.param.textSize);
                         });

// Either side of the size where the search changes: the same answers.
TEST(FindBytesTest, AnswersAlikeEitherSideOfTheShortTextSize) {
  for (const std::size_t size : {utils::kShortText - 1, utils::kShortText, utils::kShortText + 1}) {
    std::string text(size, 'x');
    text.replace(size - 4, 4, "type");
    EXPECT_EQ(utils::FindBytes(text, "type"), size - 4) << size;
    EXPECT_EQ(utils::FindBytes(text, "typo"), kNone) << size;
  }
}

}  // namespace
