#include "utils/trim_white_space.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.hpp"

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
        Case{"NulIsNoWhiteSpace", std::string("\0 ", 2), std::string(1, '\0')}),
    testing_support::CaseName<Case>);

}  // namespace
