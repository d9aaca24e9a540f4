/*
 * Splits sample struct lines and compares the whole result, record or none, with what is expected.
 * Two tables feed one parameterised test: lines that give a field, then lines that give none. Two
 * further tests cover names close to the word type and the same fields behind indents. A record's
 * texts are views, so each line split here is kept alive until its record has been compared.
 */
#include "utils/split_struct_field.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/case_name.hpp"

namespace types {

// Stands in Field's own namespace because GoogleTest finds PrintTo by argument-dependent lookup.
// The quotes make an empty text, or white space left at an end, visible.
void PrintTo(const Field& field, std::ostream* os) {
  *os << "{Name=\"" << field.Name << "\" Type=\"" << field.Type << "\" Metadata=\""
      << field.Metadata << "\"}";
}

}  // namespace types

namespace {

using types::Field;

struct Case {
  const char* name;
  std::string line;
  std::optional<Field> expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SplitStructFieldTest : public testing::TestWithParam<Case> {};

TEST_P(SplitStructFieldTest, SplitsNameTypeAndTagWords) {
  const std::optional<Field> got = utils::SplitStructField(GetParam().line);
  // Stops here on a mismatch: going on with a record where none was expected would dereference an
  // empty optional.
  ASSERT_EQ(got.has_value(), GetParam().expected.has_value());
  if (got) {
    EXPECT_EQ(*got, *GetParam().expected);
  }
}

// A no-break space between two spaces is a word of its own: it takes the type's place, trims to
// nothing, and leaves int dropped as a third word. A tab between ID and int separates nothing, so
// both stay in the name.
INSTANTIATE_TEST_SUITE_P(
    Fields, SplitStructFieldTest,
    testing::Values(
        Case{.name = "OneTagWord",
             .line = "ID int `json:\"id\"`",
             .expected = Field{"ID", "int", "`json:\"id\"`"}},
        Case{.name = "TwoTagKeys",
             .line = "Name string `json:\"name\" db:\"user_name\"`",
             .expected = Field{"Name", "string", "`json:\"name\" db:\"user_name\"`"}},
        Case{.name = "AlignedColumnsKeepTheType",
             .line = "ID    int64  `json:\"id\"`",
             .expected = Field{"ID", "int64", "`json:\"id\"`"}},
        Case{.name = "NoTag", .line = "Age   int", .expected = Field{"Age", "int", ""}},
        Case{.name = "EmbeddedType", .line = "Audit", .expected = Field{"Audit", "", ""}},
        Case{.name = "TaggedEmbeddedType",
             .line = "Audit `json:\"audit\"`",
             .expected = Field{"Audit", "", "`json:\"audit\"`"}},
        Case{.name = "WordsAfterTheTypeDropped",
             .line = "A B C D `x`",
             .expected = Field{"A", "B", "`x`"}},
        Case{.name = "TabIsNoSeparator",
             .line = "ID\tint `x`",
             .expected = Field{"ID\tint", "", "`x`"}},
        Case{.name = "TabTrimmedAtWordEnds",
             .line = "ID\t int\t `x`",
             .expected = Field{"ID", "int", "`x`"}},
        Case{.name = "NoBreakSpaceWordBecomesEmpty",
             .line = "ID \xC2\xA0 int",
             .expected = Field{"ID", "", ""}},
        Case{.name = "TwoSpacesInTagLeaveEmptyWord",
             .line = "X int `a  b`",
             .expected = Field{"X", "int", "`a  b`"}},
        Case{.name = "TrailingCommentJoinsTheTag",
             .line = "X int `a` // note here",
             .expected = Field{"X", "int", "`a` // note here"}},
        Case{.name = "LaterBackticksAreText",
             .line = "X int `a` `b`",
             .expected = Field{"X", "int", "`a` `b`"}},
        Case{.name = "TagTrimmedAtItsEnd",
             .line = "X int `a`\t\xE3\x80\x80",
             .expected = Field{"X", "int", "`a`"}},
        Case{.name = "LoneBacktickTag", .line = "X int `", .expected = Field{"X", "int", "`"}},
        Case{.name = "NestedStructOpening",
             .line = "Inner struct {",
             .expected = Field{"Inner", "struct", ""}},
        Case{.name = "BraceInTag",
             .line = "X int `json:\"{\"`",
             .expected = Field{"X", "int", "`json:\"{\"`"}},
        Case{.name = "InvalidUtf8KeptAsIs",
             .line = "N\xFF T\xFE `\xFD`",
             .expected = Field{"N\xFF", "T\xFE", "`\xFD`"}}),
    testing_support::CaseName<Case>);

// The comment prefix is tested before words are read, so a backtick in a comment starts no tag. A
// first word that opens with a brace is refused even with a tag behind it. The no-break space
// before a tag goes with the line's trim, which leaves no head word, as in a blank line.
INSTANTIATE_TEST_SUITE_P(
    NoRecord, SplitStructFieldTest,
    testing::Values(
        Case{.name = "Blank", .line = "", .expected = std::nullopt},
        Case{.name = "LineComment", .line = "// Tags are labels `x`", .expected = std::nullopt},
        Case{.name = "BlockComment", .line = "/* old field */", .expected = std::nullopt},
        Case{.name = "Declaration", .line = "type User struct {", .expected = std::nullopt},
        Case{.name = "ClosingBrace", .line = "}", .expected = std::nullopt},
        Case{.name = "OpeningBraceOnItsOwnLine", .line = "{", .expected = std::nullopt},
        Case{.name = "OpeningBraceWithComment",
             .line = "{ // fields follow",
             .expected = std::nullopt},
        Case{.name = "ClosingBraceWithTag", .line = "} `x`", .expected = std::nullopt},
        Case{.name = "ClosingNestedStruct", .line = "} `json:\"inner\"`", .expected = std::nullopt},
        Case{.name = "TagOnly", .line = "`json:\"x\"`", .expected = std::nullopt},
        Case{.name = "OnlyWhiteSpaceBeforeTag", .line = "\xC2\xA0`x`", .expected = std::nullopt}),
    testing_support::CaseName<Case>);

TEST(SplitStructFieldTest, TypeAsAFieldNameStillCountsWhenNotFirst) {
  // Only the first word is compared with type, and as a whole, so types passes as a name.
  EXPECT_EQ(utils::SplitStructField("Kind type"), (Field{"Kind", "type", ""}));
  EXPECT_EQ(utils::SplitStructField("types int"), (Field{"types", "int", ""}));
}

// Short fields behind indents of every length: the words' ends are found in the eight bytes that
// end the line, wherever the indent makes room for them, and the split is the same as unindented.
TEST(SplitStructFieldTest, ShortFieldsBehindIndentsOfEveryLength) {
  // The lengths fall on both sides of eight bytes. "ID0 int" has seven, so its words are walked a
  // byte at a time. "abcdefg h" has nine: at h one byte is left, so the last eight are loaded and
  // shifted right by 56 bits, which leaves h alone.
  for (const std::string field : {"a", "a b", "ab c", "ID0 int", "a\tb c", "x `t`", "ab cd `e f`",
                                  "N\xC2\xA0T", "abcdefg h"}) {
    const std::optional<Field> unindented = utils::SplitStructField(field);
    for (std::size_t length = 0; length <= 12; ++length) {
      std::string line;
      // Tab comes first, then they alternate: length 3 gives tab, space, tab.
      for (std::size_t k = 0; k < length; ++k) line += k % 2 == 0 ? '\t' : ' ';
      line += field;
      const std::optional<Field> got = utils::SplitStructField(line);
      ASSERT_EQ(got.has_value(), unindented.has_value()) << length << " before " << field;
      if (got) {
        EXPECT_EQ(*got, *unindented) << length << " before " << field;
      }
    }
  }
}

}  // namespace
