#include "utils/find_bytes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.hpp"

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
    testing::Values(
        Case{.name = "AtTheStart", .str = "User x", .substr = "User", .expected = 0},
        Case{.name = "AtTheEnd", .str = "x User", .substr = "User", .expected = 2},
        Case{.name = "FirstOfTwo", .str = "aUbUserUser", .substr = "User", .expected = 3},
        Case{.name = "FirstByteRepeatsBeforeTheMatch",
             .str = "UUUUser",
             .substr = "User",
             .expected = 3},
        Case{.name = "CutOffAtTheEnd", .str = "xUse", .substr = "User", .expected = kNone},
        Case{.name = "Missing", .str = "type struct", .substr = "User", .expected = kNone},
        Case{.name = "LongerThanTheText", .str = "Us", .substr = "User", .expected = kNone},
        Case{.name = "EmptySubstring", .str = "abc", .substr = "", .expected = 0},
        Case{.name = "EmptyText", .str = "", .substr = "", .expected = 0},
        Case{.name = "OneByte", .str = "abc", .substr = "c", .expected = 2},
        Case{.name = "BytesWithNul",
             .str = std::string("a\0b\0c", 5),
             .substr = std::string("\0c", 2),
             .expected = 3}),
    testing_support::CaseName<Case>);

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
                         testing::Values(PeriodicCase{.needleSize = 1, .textSize = 100},
                                         PeriodicCase{.needleSize = 2, .textSize = 100},
                                         PeriodicCase{.needleSize = 3, .textSize = 100},
                                         PeriodicCase{.needleSize = 4, .textSize = 100},
                                         PeriodicCase{.needleSize = 16, .textSize = 100},
                                         PeriodicCase{.needleSize = 256,
                                                      .textSize = utils::kShortText},
                                         PeriodicCase{.needleSize = 1, .textSize = kLongText},
                                         PeriodicCase{.needleSize = 2, .textSize = kLongText},
                                         PeriodicCase{.needleSize = 3, .textSize = kLongText},
                                         PeriodicCase{.needleSize = 4, .textSize = kLongText},
                                         PeriodicCase{.needleSize = 16, .textSize = kLongText},
                                         PeriodicCase{.needleSize = 256, .textSize = kLongText},
                                         PeriodicCase{.needleSize = 257, .textSize = kLongText},
                                         PeriodicCase{.needleSize = 32768, .textSize = kLongText}),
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
