#include "utils/split_struct_field.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace types {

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
  ASSERT_EQ(got.has_value(), GetParam().expected.has_value());
  if (got) {
    EXPECT_EQ(*got, *GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SplitStructFieldTest,
    testing::Values(
        Case{"OneTagWord", "ID int `json:\"id\"`", Field{"ID", "int", "`json:\"id\"`"}},
        Case{"TwoTagKeys", "Name string `json:\"name\" db:\"user_name\"`",
             Field{"Name", "string", "`json:\"name\" db:\"user_name\"`"}},
        Case{"AlignedColumnsKeepTheType", "ID    int64  `json:\"id\"`",
             Field{"ID", "int64", "`json:\"id\"`"}},
        Case{"NoTag", "Age   int", Field{"Age", "int", ""}},
        Case{"EmbeddedType", "Audit", Field{"Audit", "", ""}},
        Case{"TaggedEmbeddedType", "Audit `json:\"audit\"`",
             Field{"Audit", "", "`json:\"audit\"`"}},
        Case{"WordsAfterTheTypeDropped", "A B C D `x`", Field{"A", "B", "`x`"}},
        Case{"TabIsNoSeparator", "ID\tint `x`", Field{"ID\tint", "", "`x`"}},
        Case{"TabTrimmedAtWordEnds", "ID\t int\t `x`", Field{"ID", "int", "`x`"}},
        Case{"NoBreakSpaceWordBecomesEmpty", "ID \xC2\xA0 int", Field{"ID", "", ""}},
        Case{"TwoSpacesInTagLeaveEmptyWord", "X int `a  b`", Field{"X", "int", "`a  b`"}},
        Case{"TrailingCommentJoinsTheTag", "X int `a` // note here",
             Field{"X", "int", "`a` // note here"}},
        Case{"LaterBackticksAreText", "X int `a` `b`", Field{"X", "int", "`a` `b`"}},
        Case{"TagTrimmedAtItsEnd", "X int `a`\t\xE3\x80\x80", Field{"X", "int", "`a`"}},
        Case{"LoneBacktickTag", "X int `", Field{"X", "int", "`"}},
        Case{"NestedStructOpening", "Inner struct {", Field{"Inner", "struct", ""}},
        Case{"BraceInTag", "X int `json:\"{\"`", Field{"X", "int", "`json:\"{\"`"}},
        Case{"InvalidUtf8KeptAsIs", "N\xFF T\xFE `\xFD`", Field{"N\xFF", "T\xFE", "`\xFD`"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    NoRecord, SplitStructFieldTest,
    testing::Values(Case{"Blank", "", std::nullopt},
                    Case{"LineComment", "// Tags are labels `x`", std::nullopt},
                    Case{"BlockComment", "/* old field */", std::nullopt},
                    Case{"Declaration", "type User struct {", std::nullopt},
                    Case{"ClosingBrace", "}", std::nullopt},
                    Case{"OpeningBraceOnItsOwnLine", "{", std::nullopt},
                    Case{"OpeningBraceWithComment", "{ // fields follow", std::nullopt},
                    Case{"ClosingBraceWithTag", "} `x`", std::nullopt},
                    Case{"ClosingNestedStruct", "} `json:\"inner\"`", std::nullopt},
                    Case{"TagOnly", "`json:\"x\"`", std::nullopt},
                    Case{"OnlyWhiteSpaceBeforeTag", "\xC2\xA0`x`", std::nullopt}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(SplitStructFieldTest, TypeAsAFieldNameStillCountsWhenNotFirst) {
  EXPECT_EQ(utils::SplitStructField("Kind type"), (Field{"Kind", "type", ""}));
  EXPECT_EQ(utils::SplitStructField("types int"), (Field{"types", "int", ""}));
}

}  // namespace
