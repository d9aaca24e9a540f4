// The tool run as a user runs it: answers on standard input, a file on disk, the listing out.
#include <gtest/gtest.h>

#include <string>

#include "tests/run_tool.hpp"

namespace {

using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;

void ExpectSuccess(const RunResult& result, const std::string& expectedOut) {
  EXPECT_EQ(result.out, expectedOut);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitStatus, 0);
}

TEST(ExampleTest, ListsTheUserStruct) {
  RunOptions options;
  options.workingDirectory = STRUCTFIELDS_EXAMPLES "/..";
  ExpectSuccess(RunTool("User examples/user.txt\n", options),
                std::string(kPrompt) + LineNumbers(12) + testing_support::UserListing());
}

TEST(ExampleTest, CommandLineArgumentsAreIgnored) {
  RunOptions options;
  options.workingDirectory = STRUCTFIELDS_EXAMPLES "/..";
  options.argv = {testing_support::ToolPath(), "--help", "Audit"};
  ExpectSuccess(RunTool("User examples/user.txt", options),
                std::string(kPrompt) + LineNumbers(12) + testing_support::UserListing());
}

struct ScanCase {
  const char* name;
  std::string structName;
  std::string file;
  int echoed;
  std::string listing;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ScanTest : public testing::TestWithParam<ScanCase> {};

std::string Repeat(std::string_view text, int count) {
  std::string repeated;
  for (int k = 0; k < count; ++k) repeated += text;
  return repeated;
}

TEST_P(ScanTest, EchoesLineNumbersAndListsTheStruct) {
  const ScanCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Write("input.txt", c.file);
  ExpectSuccess(RunTool(c.structName + " " + path + "\n"),
                std::string(kPrompt) + LineNumbers(c.echoed) + c.listing + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanTest,
    testing::Values(
        ScanCase{"EmptyFile", "User", "", 0, "[]"},
        ScanCase{"NoMatchEchoesEveryLine", "User", "a\n\nb\nc", 4, "[]"},
        ScanCase{"TwoFieldsThenOneDroppedLine", "User",
                 "type User struct {\n\tID int `json:\"id\"`\n}\nX int\nY int\n", 3,
                 "[{ID int [`json:\"id\"`]}]"},
        ScanCase{"FirstMatchWinsBySubstring", "User",
                 "type UserRole struct {\n\tRole string\n}\ntype User struct {\n\tID int\n}\n", 3,
                 "[{Role string []}]"},
        ScanCase{"WordsInsideLongerWords", "User",
                 "// types of User structure\n{\nA int\n}\nB int\n", 4, "[{A int []}]"},
        ScanCase{"MatchingCommentWaitsForTheBrace", "User",
                 "// type User struct holds an account.\ntype User struct {\n\tID int\n}\nX int\n",
                 4, "[{ID int []}]"},
        ScanCase{"MatchIsCaseSensitive", "User", "TYPE User STRUCT {\n\tID int\n}\n", 3, "[]"},
        ScanCase{"BracesBeforeTheDeclarationNotCounted", "T",
                 "func f() {\n{\ntype T struct {\n\tA int\n}\nB int\n", 5, "[{A int []}]"},
        ScanCase{"OneLineEmptyStruct", "Empty", "type Empty struct{}\nA int\nB int\n", 1, "[]"},
        ScanCase{"NestedStructEndsAtTheOuterBrace", "Outer",
                 "type Outer struct {\n\tInner struct {\n\t\tX int `json:\"x\"`\n\t} "
                 "`json:\"inner\"`\n\tY string\n}\nZ int\n",
                 6, "[{Inner struct []} {X int [`json:\"x\"`]} {Y string []}]"},
        ScanCase{"BraceInATagMovesTheBalance", "T",
                 "type T struct {\n\tA int `json:\"}\"`\n\tB int\n}\n", 2,
                 "[{A int [`json:\"}\"`]}]"},
        ScanCase{"BraceInACommentMovesTheBalance", "T",
                 "type T struct {\n\t// {\n\tA int\n}\n\tB int\n}\nC int\n", 6,
                 "[{A int []} {B int []}]"},
        ScanCase{"BlankLinesCount", "T", "\n\ntype T struct {\n\n\tA int\n\n}\n\nB int\n", 7,
                 "[{A int []}]"},
        // More line ends than a byte can count, in one block and across whole buffer-fulls.
        ScanCase{"ThreeHundredBlankLinesBeforeTheStruct", "T",
                 std::string(300, '\n') + "type T struct {\n\tA int\n}\nB int\n", 303,
                 "[{A int []}]"},
        ScanCase{"HundredThousandBlankLinesBeforeTheStruct", "T",
                 std::string(100000, '\n') + "type T struct {\n\tA int\n}\nB int\n", 100003,
                 "[{A int []}]"},
        ScanCase{"BalanceBelowZeroEndsTheStruct", "T", "type T struct {\n}}\nX int\nY int\n", 2,
                 "[]"},
        ScanCase{"CrLfLikeLf", "T", "x\r\ntype T struct {\r\n\tA int `t`\r\n}\r\nB int\r\n", 4,
                 "[{A int [`t`]}]"},
        ScanCase{"StructRunsToTheEndOfTheFile", "T", "type T struct {\n\tA int\n\tB string", 3,
                 "[{A int []} {B string []}]"},
        ScanCase{"UnicodeWhiteSpaceTrimmed", "T",
                 "type T struct {\n\xE3\x80\x80\xC2\xA0ID int `t`\xE2\x80\x83\n}\n", 3,
                 "[{ID int [`t`]}]"},
        ScanCase{"InvalidUtf8KeptByteForByte", "T",
                 "type T\xFF struct {\n\tN\xFE \xC0\xAF `\xFF`\n}\n", 3,
                 "[{N\xFE \xC0\xAF [`\xFF`]}]"},
        ScanCase{"AlignedTagsAndComments", "T",
                 "type T struct {\n\tA   int    `a:\"1\"  b:\"2\"` // note\n}\n", 3,
                 "[{A int [`a:\"1\"  b:\"2\"` // note]}]"},
        // The shapes of struct body the benchmark times, small.
        ScanCase{"LinesOfManyBraces", "T",
                 "type T struct {\n\tA int `" + Repeat("{}", 40) + "`\n\t{{B int\n}}}\nC int\n", 4,
                 "[{A int [`" + Repeat("{}", 40) + "`]}]"},
        ScanCase{"PaddedWithWhiteSpace", "T",
                 "type T struct {\n" + Repeat(" \t", 20) + "ID int `json:\"id\"`" +
                     Repeat("\t ", 20) + "\n}\n",
                 3, "[{ID int [`json:\"id\"`]}]"},
        ScanCase{"PaddedWithMultiByteWhiteSpace", "T",
                 "type T struct {\n" + Repeat("\xC2\xA0\xE2\x80\x83\xE3\x80\x80\xE1\x9A\x80", 5) +
                     "ID int `json:\"id\"`" + Repeat("\xE2\x81\x9F\xE2\x80\xA8\xC2\x85", 5) +
                     "\n}\n",
                 3, "[{ID int [`json:\"id\"`]}]"},
        ScanCase{"BraceNeverOpens", "T", "type T struct\n\tA int\n}\n\tB string `b`\n", 4,
                 "[{A int []} {B string [`b`]}]"},
        ScanCase{"ShortFields", "T",
                 "type T struct {\n\tField0 int64 `json:\"field_0\"`\n\tField1 int64 "
                 "`json:\"field_1\"`\n}\n",
                 4, "[{Field0 int64 [`json:\"field_0\"`]} {Field1 int64 [`json:\"field_1\"`]}]"},
        ScanCase{
            "EightWordTag", "T",
            "type T struct {\n\tName string `json:\"name\" db:\"n\" xml:\"n\" yaml:\"n\" "
            "toml:\"n\" form:\"n\" query:\"n\" validate:\"required\"`\n}\n",
            3,
            "[{Name string [`json:\"name\" db:\"n\" xml:\"n\" yaml:\"n\" toml:\"n\" form:\"n\" "
            "query:\"n\" validate:\"required\"`]}]"},
        ScanCase{"UntaggedFields", "T", "type T struct {\n\tA int64\n\tB int64\n}\n", 4,
                 "[{A int64 []} {B int64 []}]"},
        ScanCase{
            "BracePairOnEveryLine", "T",
            "type T struct {\n\tDone chan struct{} `json:\"-\"`\n\tQuit chan struct{}\n}\nX int\n",
            4, "[{Done chan [`json:\"-\"`]} {Quit chan []}]"},
        ScanCase{"TagOfOnlySpaces", "T",
                 "type T struct {\n\tA int `" + std::string(30000, ' ') + "`\n}\n", 3,
                 "[{A int [`" + std::string(30000, ' ') + "`]}]"},
        ScanCase{"EmptyWordsAmongOthers", "T", "type T struct {\n\tA int ` a  b   `\n}\n", 3,
                 "[{A int [` a  b   `]}]"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(AnswerTest, StandardInputAfterTheSecondWordIsLeftForTheNextReader) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  RunOptions options;
  options.argv = {"sh", "-c", "\"$0\"; echo; cat", testing_support::ToolPath()};
  const RunResult result = RunTool("T " + path + " rest of the input\nsecond line", options);
  EXPECT_EQ(result.out, std::string(kPrompt) + LineNumbers(3) +
                            "[{A int []}]\n\nrest of the input\nsecond line");
  EXPECT_EQ(result.exitStatus, 0);
}

TEST(AnswerTest, UnicodeSpacesSeparateTheAnswers) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  ExpectSuccess(RunTool("\xE2\x80\xA8T\xE3\x80\x80" + path + "\xC2\x85"),
                std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
}

TEST(AnswerTest, InvalidByteInThePathBecomesTheReplacementCharacter) {
  TempDir dir;
  dir.Write("caf\xEF\xBF\xBD.txt", "type T struct {\n\tA int\n}\n");
  ExpectSuccess(RunTool("T " + dir.Path() + "/caf\xE9.txt\n"),
                std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
}

}  // namespace
