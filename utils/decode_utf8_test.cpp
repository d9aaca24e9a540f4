/*
 * Runs DecodeUtf8 over a table of short byte strings, each row a test of its own. The rows cover
 * well-formed characters of one to four bytes, sequences that can never become well-formed, and
 * starts that stop too early. Many sit on an edge of the ranges that the decoder allows for the
 * lead and second bytes, so moving one of those limits tends to fail a row here.
 */
#include "utils/decode_utf8.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.hpp"

namespace {

using Status = utils::Utf8Char::Status;

// The rows name these members in designated initializers, which C++ accepts only in the order of
// declaration: moving a member here means moving it in the rows too.
struct Case {
  const char* name;
  // Owned and with its own length: the Nul row needs a string of one zero byte, which a plain
  // literal would turn into an empty string, and so into Truncated instead of Valid.
  std::string bytes;
  Status status;
  // Compared only in Valid rows; the 0 in the others is a filler.
  char32_t codePoint;
  // The bytes of the first character only, not of the whole input: "Ab" expects 1, and C2 A0
  // followed by x expects 2.
  std::size_t length;
};

// Shows a failing row by its name, where gtest would otherwise print the bytes of the struct. It
// is looked up through the type of its argument, so it belongs in the same namespace as Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Adds nothing to gtest's base, which supplies GetParam; TEST_P and the instantiation below are
// tied together by this class's name.
class DecodeUtf8Test : public testing::TestWithParam<Case> {};

TEST_P(DecodeUtf8Test, DecodesTheFirstCharacter) {
  const Case& c = GetParam();
  const utils::Utf8Char decoded = utils::DecodeUtf8(c.bytes);
  EXPECT_EQ(decoded.status, c.status);
  // Checked whatever the status, since the length has a meaning in each: the whole character when
  // Valid, 1 when Invalid, and when Truncated the bytes that were there, which is 0 for an empty
  // text.
  EXPECT_EQ(decoded.length, c.length);
  // The header gives the code point a meaning only for a Valid character, so the 0 that the
  // decoder returns with the other statuses is not held to here.
  if (c.status == Status::Valid) {
    EXPECT_EQ(decoded.codePoint, c.codePoint);
  }
}

// Neighbouring rows pin the limits from both sides. ED 9F BF folds 0xD to 0x35F to 0xD7FF, the
// last value before the surrogates, while ED A0 80 is refused at its second byte; F4 8F BF BF
// folds 0x4 to 0x10F to 0x43FF to 0x10FFFF, while F4 90 is refused. BrokenByAscii and
// TruncatedAfterTwo share E2 82: a wrong third byte makes it Invalid with length 1, no third byte
// Truncated with length 2. The literal of BrokenByAscii is split because A is a hex digit and
// would otherwise be read into the escape before it.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeUtf8Test,
                         testing::Values(Case{.name = "Ascii",
                                              .bytes = "Ab",
                                              .status = Status::Valid,
                                              .codePoint = 'A',
                                              .length = 1},
                                         Case{.name = "Nul",
                                              .bytes = std::string(1, '\0'),
                                              .status = Status::Valid,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "TwoBytes",
                                              .bytes = "\xC2\xA0x",
                                              .status = Status::Valid,
                                              .codePoint = 0xA0,
                                              .length = 2},
                                         Case{.name = "ThreeBytes",
                                              .bytes = "\xE3\x80\x80",
                                              .status = Status::Valid,
                                              .codePoint = 0x3000,
                                              .length = 3},
                                         Case{.name = "FourBytes",
                                              .bytes = "\xF0\x9F\x98\x80",
                                              .status = Status::Valid,
                                              .codePoint = 0x1F600,
                                              .length = 4},
                                         Case{.name = "LargestCodePoint",
                                              .bytes = "\xF4\x8F\xBF\xBF",
                                              .status = Status::Valid,
                                              .codePoint = 0x10FFFF,
                                              .length = 4},
                                         Case{.name = "OverlongTwoBytes",
                                              .bytes = "\xC0\x80",
                                              .status = Status::Invalid,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "OverlongC1",
                                              .bytes = "\xC1\xBF",
                                              .status = Status::Invalid,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "OverlongThreeBytes",
                                              .bytes = "\xE0\x80\x80",
                                              .status = Status::Invalid,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "OverlongFourBytes",
                                              .bytes = "\xF0\x80\x80\x80",
                                              .status = Status::Invalid,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "Surrogate",
                                              .bytes = "\xED\xA0\x80",
                                              .status = Status::Invalid,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "LastBeforeSurrogates",
                                              .bytes = "\xED\x9F\xBF",
                                              .status = Status::Valid,
                                              .codePoint = 0xD7FF,
                                              .length = 3},
                                         Case{.name = "AboveUnicode",
                                              .bytes = "\xF4\x90\x80\x80",
                                              .status = Status::Invalid,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "LeadF5",
                                              .bytes = "\xF5\x80\x80\x80",
                                              .status = Status::Invalid,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "LoneContinuation",
                                              .bytes = "\x80",
                                              .status = Status::Invalid,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "BrokenByAscii",
                                              .bytes = "\xE2\x82"
                                                       "A",
                                              .status = Status::Invalid,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "TruncatedAfterTwo",
                                              .bytes = "\xE2\x82",
                                              .status = Status::Truncated,
                                              .codePoint = 0,
                                              .length = 2},
                                         Case{.name = "TruncatedLead",
                                              .bytes = "\xF0",
                                              .status = Status::Truncated,
                                              .codePoint = 0,
                                              .length = 1},
                                         Case{.name = "Empty",
                                              .bytes = "",
                                              .status = Status::Truncated,
                                              .codePoint = 0,
                                              .length = 0}),
                         testing_support::CaseName<Case>);

}  // namespace
