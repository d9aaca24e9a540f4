#include "utils/decode_utf8.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.hpp"

namespace {

using Status = utils::Utf8Char::Status;

struct Case {
  const char* name;
  std::string bytes;
  Status status;
  char32_t codePoint;
  std::size_t length;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DecodeUtf8Test : public testing::TestWithParam<Case> {};

TEST_P(DecodeUtf8Test, DecodesTheFirstCharacter) {
  const Case& c = GetParam();
  const utils::Utf8Char decoded = utils::DecodeUtf8(c.bytes);
  EXPECT_EQ(decoded.status, c.status);
  EXPECT_EQ(decoded.length, c.length);
  if (c.status == Status::Valid) {
    EXPECT_EQ(decoded.codePoint, c.codePoint);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8Test,
    testing::Values(Case{"Ascii", "Ab", Status::Valid, 'A', 1},
                    Case{"Nul", std::string(1, '\0'), Status::Valid, 0, 1},
                    Case{"TwoBytes", "\xC2\xA0x", Status::Valid, 0xA0, 2},
                    Case{"ThreeBytes", "\xE3\x80\x80", Status::Valid, 0x3000, 3},
                    Case{"FourBytes", "\xF0\x9F\x98\x80", Status::Valid, 0x1F600, 4},
                    Case{"LargestCodePoint", "\xF4\x8F\xBF\xBF", Status::Valid, 0x10FFFF, 4},
                    Case{"OverlongTwoBytes", "\xC0\x80", Status::Invalid, 0, 1},
                    Case{"OverlongC1", "\xC1\xBF", Status::Invalid, 0, 1},
                    Case{"OverlongThreeBytes", "\xE0\x80\x80", Status::Invalid, 0, 1},
                    Case{"OverlongFourBytes", "\xF0\x80\x80\x80", Status::Invalid, 0, 1},
                    Case{"Surrogate", "\xED\xA0\x80", Status::Invalid, 0, 1},
                    Case{"LastBeforeSurrogates", "\xED\x9F\xBF", Status::Valid, 0xD7FF, 3},
                    Case{"AboveUnicode", "\xF4\x90\x80\x80", Status::Invalid, 0, 1},
                    Case{"LeadF5", "\xF5\x80\x80\x80", Status::Invalid, 0, 1},
                    Case{"LoneContinuation", "\x80", Status::Invalid, 0, 1},
                    Case{"BrokenByAscii",
                         "\xE2\x82"
                         "A",
                         Status::Invalid, 0, 1},
                    Case{"TruncatedAfterTwo", "\xE2\x82", Status::Truncated, 0, 2},
                    Case{"TruncatedLead", "\xF0", Status::Truncated, 0, 1},
                    Case{"Empty", "", Status::Truncated, 0, 0}),
    testing_support::CaseName<Case>);

}  // namespace
