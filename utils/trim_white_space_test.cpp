#include "utils/trim_white_space.hpp"

#include <gtest/gtest.h>

#include "utils/is_white_space.hpp"

#include <string>

namespace {

struct Case {
  const char* name;
  std::string text;
  std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TrimWhiteSpaceTest : public testing::TestWithParam<Case> {};

TEST_P(TrimWhiteSpaceTest, RemovesWhiteSpaceAtBothEnds) {
  EXPECT_EQ(utils::TrimWhiteSpace(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrimWhiteSpaceTest,
    testing::Values(
        Case{"Nothing", "ID int", "ID int"},
        Case{"AsciiWhiteSpace", "\t\n\v\f\r ID int \t\r\n", "ID int"},
        Case{"InnerWhiteSpaceKept", "a \t b", "a \t b"},
        Case{"OnlyWhiteSpace", " \t \xC2\xA0 ", ""}, Case{"Empty", "", ""},
        Case{"NextLineAndNoBreakSpace", "\xC2\x85\xC2\xA0x\xC2\xA0\xC2\x85", "x"},
        Case{"OghamAndEnQuad", "\xE1\x9A\x80\xE2\x80\x80x\xE2\x80\x8A", "x"},
        Case{"SeparatorsAndIdeographicSpace",
             "\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80x\xE3\x80\x80", "x"},
        Case{"ZeroWidthSpaceIsNoWhiteSpace", "\xE2\x80\x8Bx\xE2\x80\x8B",
             "\xE2\x80\x8Bx\xE2\x80\x8B"},
        Case{"InvalidByteStopsAtFront", "\xFF x", "\xFF x"},
        Case{"InvalidByteStopsAtBack", "x \xFF", "x \xFF"},
        Case{"InvalidThenSpaceAtFront", " \xFF x ", "\xFF x"},
        Case{"TruncatedSequenceIsNoWhiteSpace", "x \xE3\x80", "x \xE3\x80"},
        Case{"ContinuationBytesBeforeSpace", "x\x80\x80\xC2\xA0", "x\x80\x80"},
        Case{"NulIsNoWhiteSpace", std::string("\0 ", 2), std::string(1, '\0')},
        // Runs of 16 bytes and more, taken a vector at a time, around characters that are not.
        Case{"LongPaddingBothEnds",
             std::string(20, ' ') + "\t\v\f\r\n" + std::string(17, '\t') + "\xE3\x80\x80 x y " +
                 std::string(31, ' ') + "\xC2\xA0" + std::string(16, '\r'),
             "x y"},
        Case{"LongPaddingStopsAtAnyByteOfAVector",
             std::string(15, ' ') + "\x08" + std::string(16, ' ') + "x\x0E" + std::string(16, ' '),
             "\x08" + std::string(16, ' ') + "x\x0E"},
        Case{"SixteenBytesOfPaddingAlone", std::string(16, '\t'), ""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The trim knows the white space characters by a table of their bytes up to kHighestWhiteSpace.
TEST(TrimWhiteSpaceTest, NoWhiteSpaceLiesAboveTheTable) {
  for (char32_t c = utils::kHighestWhiteSpace + 1; c <= 0x10FFFF; ++c) {
    ASSERT_FALSE(utils::IsWhiteSpace(c)) << static_cast<unsigned long>(c);
  }
}

}  // namespace
