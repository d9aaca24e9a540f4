#include "utils/trim_white_space.hpp"

#include <gtest/gtest.h>

#include "utils/is_white_space.hpp"

#include <string>

#include "tests/case_name.hpp"
#include "tests/oracles.hpp"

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
        Case{.name = "Nothing", .text = "ID int", .expected = "ID int"},
        Case{.name = "AsciiWhiteSpace", .text = "\t\n\v\f\r ID int \t\r\n", .expected = "ID int"},
        Case{.name = "InnerWhiteSpaceKept", .text = "a \t b", .expected = "a \t b"},
        Case{.name = "OnlyWhiteSpace", .text = " \t \xC2\xA0 ", .expected = ""},
        Case{.name = "Empty", .text = "", .expected = ""},
        Case{.name = "NextLineAndNoBreakSpace",
             .text = "\xC2\x85\xC2\xA0x\xC2\xA0\xC2\x85",
             .expected = "x"},
        Case{.name = "OghamAndEnQuad",
             .text = "\xE1\x9A\x80\xE2\x80\x80x\xE2\x80\x8A",
             .expected = "x"},
        Case{.name = "SeparatorsAndIdeographicSpace",
             .text = "\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80x\xE3\x80\x80",
             .expected = "x"},
        Case{.name = "ZeroWidthSpaceIsNoWhiteSpace",
             .text = "\xE2\x80\x8Bx\xE2\x80\x8B",
             .expected = "\xE2\x80\x8Bx\xE2\x80\x8B"},
        Case{.name = "InvalidByteStopsAtFront", .text = "\xFF x", .expected = "\xFF x"},
        Case{.name = "InvalidByteStopsAtBack", .text = "x \xFF", .expected = "x \xFF"},
        Case{.name = "InvalidThenSpaceAtFront", .text = " \xFF x ", .expected = "\xFF x"},
        Case{.name = "TruncatedSequenceIsNoWhiteSpace",
             .text = "x \xE3\x80",
             .expected = "x \xE3\x80"},
        Case{.name = "ContinuationBytesBeforeSpace",
             .text = "x\x80\x80\xC2\xA0",
             .expected = "x\x80\x80"},
        // Bytes of a four-byte character's lead and two continuations, which end the way a
        // three-byte space does: kept.
        Case{.name = "LeadF3AndTwoContinuationsAtBack",
             .text = "x \xF3\x80\x80",
             .expected = "x \xF3\x80\x80"},
        Case{.name = "LeadF2AndTwoContinuationsAtBack",
             .text = "x \xF2\x80\x80",
             .expected = "x \xF2\x80\x80"},
        Case{.name = "FourByteCharacterAtBack",
             .text = "x \xF3\x80\x80\x80",
             .expected = "x \xF3\x80\x80\x80"},
        // A byte that leads no two-byte character, then one that ends U+00A0 or U+0085: no
        // white space, read from either end.
        Case{.name = "AsciiBeforeTheTailOfNoBreakSpace", .text = "xB\xA0", .expected = "xB\xA0"},
        Case{.name = "ThreeByteLeadBeforeTheTailOfNextLine",
             .text = "x\xE2\x85",
             .expected = "x\xE2\x85"},
        Case{.name = "ContinuationBeforeTheTailOfNoBreakSpace",
             .text = "\x82\xA0x",
             .expected = "\x82\xA0x"},
        Case{.name = "NulIsNoWhiteSpace",
             .text = std::string("\0 ", 2),
             .expected = std::string(1, '\0')},
        // Runs of 16 bytes and more, taken a vector at a time, around characters that are not.
        Case{.name = "LongPaddingBothEnds",
             .text = std::string(20, ' ') + "\t\v\f\r\n" + std::string(17, '\t') +
                     "\xE3\x80\x80 x y " + std::string(31, ' ') + "\xC2\xA0" +
                     std::string(16, '\r'),
             .expected = "x y"},
        Case{.name = "LongPaddingStopsAtAnyByteOfAVector",
             .text = std::string(15, ' ') + "\x08" + std::string(16, ' ') + "x\x0E" +
                     std::string(16, ' '),
             .expected = "\x08" + std::string(16, ' ') + "x\x0E"},
        Case{.name = "SixteenBytesOfPaddingAlone", .text = std::string(16, '\t'), .expected = ""},
        // Runs after a character of two or three bytes, at either end, taken a vector at a time
        // again, and stopping at any byte of a vector.
        Case{.name = "LongPaddingAfterMultiByteWhiteSpace",
             .text = "\xC2\xA0" + std::string(40, '\t') + "\xE3\x80\x80" + std::string(33, ' ') +
                     "x" + std::string(35, ' ') + "\xC2\xA0" + std::string(40, '\t') +
                     "\xE2\x80\x83" + std::string(17, ' '),
             .expected = "x"},
        Case{.name = "LongPaddingAfterMultiByteWhiteSpaceStopsInAVector",
             .text = "\xC2\xA0" + std::string(20, ' ') + "\x08" + std::string(20, ' ') + "y\x0E" +
                     std::string(20, ' ') + "\xE3\x80\x80" + std::string(20, '\t'),
             .expected = "\x08" + std::string(20, ' ') + "y\x0E"}),
    testing_support::CaseName<Case>);

// Three bytes of any code point below 0x10000, surrogates and all, the way UTF-8 would write it
// (two bytes below 0x800, one below 0x80).
std::string Encoded(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  const auto continuation = [](char32_t bits) { return static_cast<char>(0x80 | (bits & 63)); };
  if (c < 0x800) return {static_cast<char>(0xC0 | c >> 6), continuation(c)};
  return {static_cast<char>(0xE0 | c >> 12), continuation(c >> 6), continuation(c)};
}

// White space of every length of character, 17 bytes.
const std::string kMixedRun = "\xC2\xA0\xE3\x80\x80 \xE2\x80\x8A\t\xE1\x9A\x80\xC2\x85\xE2\x81\x9F";

// Every character of up to three bytes at both ends of a text, and inside runs of white space
// long enough for the trim to take them a register and a step of 64 bytes at a time, at every
// place in a register, from both ends: the trim is the plain one of decoded characters.
TEST(TrimWhiteSpaceTest, EveryCharacterAtTheEndsAndInLongRunsAtEveryPlace) {
  const std::string run = kMixedRun + kMixedRun + kMixedRun + kMixedRun;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const std::string character = Encoded(c);
    for (const std::string& bare : {character + "x", "x" + character}) {
      ASSERT_EQ(utils::TrimWhiteSpace(bare), testing_support::PlainTrim(bare))
          << "U+" << std::hex << static_cast<unsigned long>(c);
    }
    for (std::size_t place = 0; place < 18; ++place) {
      const std::string pad = "\xC2\xA0" + std::string(place, ' ');
      std::string text = pad;
      text += character;
      text += run;
      text += 'x';
      text += run;
      text += character;
      text += pad;
      ASSERT_EQ(utils::TrimWhiteSpace(text), testing_support::PlainTrim(text))
          << "U+" << std::hex << static_cast<unsigned long>(c) << " after " << std::dec << place;
    }
  }
}

// Characters that are white space, parts of it, or none, at every place of a step of 64 bytes and
// across its ends, after padding that may end inside a character, before and after the text's
// other bytes: the plain trim.
TEST(TrimWhiteSpaceTest, CharactersAtEveryPlaceOfAStep) {
  std::string padding;
  for (int k = 0; k < 10; ++k) padding += kMixedRun;
  const std::string run = padding.substr(0, 90);
  for (const std::string character :
       {"x", "\x80", "\xC2", "\xE2\x80", "\xC3\xA9", "\xC2\xA0", "\xC2\x85", "\xE2\x80\x8A",
        "\xE2\x80\x8B", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE1\x9A\x80", "\xE3\x80\x80",
        "\xE2\x81\x9F", "\t", " ", "\r"}) {
    for (std::size_t place = 0; place <= 150; ++place) {
      std::string text = padding.substr(0, place);
      text += character;
      text += run;
      text += 'x';
      text += run;
      text += character;
      text += padding.substr(padding.size() - place);
      // And the run's far end close to the text's, where a step may stop inside a character.
      const std::string front = padding.substr(0, place) + character + 'x';
      const std::string back = 'x' + character + padding.substr(padding.size() - place);
      for (const std::string& t : {text, front, back}) {
        ASSERT_EQ(utils::TrimWhiteSpace(t), testing_support::PlainTrim(t)) << "after " << place;
      }
    }
  }
}

// Indents of tabs and spaces of every length up to well past a register, before texts that start
// with a visible byte, with other white space or with none, in texts shorter and longer than a
// register: the trim is the plain one.
TEST(TrimWhiteSpaceTest, IndentsOfEveryLength) {
  for (const std::string rest : {"x", "x y\t", "\xC2\xA0x", "\vx", "\x80x", "", "abcdefgh ij\t"}) {
    for (std::size_t length = 0; length <= 40; ++length) {
      std::string indent;
      for (std::size_t k = 0; k < length; ++k) indent += k % 3 == 1 ? ' ' : '\t';
      const std::string text = indent + rest;
      ASSERT_EQ(utils::TrimWhiteSpace(text), testing_support::PlainTrim(text))
          << length << " before \"" << rest << '"';
    }
  }
}

// The trim knows the white space characters by a table of their bytes up to kHighestWhiteSpace.
TEST(TrimWhiteSpaceTest, NoWhiteSpaceLiesAboveTheTable) {
  for (char32_t c = utils::kHighestWhiteSpace + 1; c <= 0x10FFFF; ++c) {
    ASSERT_FALSE(utils::IsWhiteSpace(c)) << static_cast<unsigned long>(c);
  }
}

}  // namespace
