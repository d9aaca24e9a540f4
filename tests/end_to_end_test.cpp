// The tool run as a user runs it: answers on standard input, a file on disk, the listing out.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/case_name.hpp"
#include "tests/run_tool.hpp"

namespace {

using testing_support::ExpectSuccess;
using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;

// The whole output is compared: the prompt, the numbers of the lines read, and the listing. The
// count of 12 and the listing both rest on what examples/user.txt holds, so an edit to that file
// may call for one here.
TEST(ExampleTest, ListsTheUserStruct) {
  RunOptions options;
  // The path in the answers is relative, so the tool has to start in the directory that holds
  // examples. The macro must expand to a string literal, since it is joined to "/.." by literal
  // concatenation.
  options.workingDirectory = STRUCTFIELDS_EXAMPLES "/..";
  ExpectSuccess(RunTool("User examples/user.txt\n", options),
                std::string(kPrompt) + LineNumbers(12) + testing_support::UserListing());
}

// Expects the very output of the run without arguments: main takes no parameters, so neither an
// option nor another struct's name given there can change the prompt, the answers or the listing.
TEST(ExampleTest, CommandLineArgumentsAreIgnored) {
  RunOptions options;
  options.workingDirectory = STRUCTFIELDS_EXAMPLES "/..";
  // Setting argv replaces the whole command, so the tool's own path has to come first, as argv[0].
  options.argv = {testing_support::ToolPath(), "--help", "Audit"};
  // No LF follows the path here, unlike in the test above, so the end of the input is what ends
  // the second answer.
  ExpectSuccess(RunTool("User examples/user.txt", options),
                std::string(kPrompt) + LineNumbers(12) + testing_support::UserListing());
}

// One file and what the tool must print for it. The rows are written with designated initializers,
// which have to follow the order of these members, so a member moved here means every row
// reordered.
struct ScanCase {
  // Becomes part of the test's name through CaseName, so it must be unique in the table and hold
  // only letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // Looked for as a substring, with case counting: "User" is found in "type UserRole struct {",
  // and that struct is then the one listed, even with User declared further down.
  std::string structName;
  // The last line may lack its LF and still counts: "a\n\nb\nc" is four lines, the blank one among
  // them.
  std::string file;
  int echoed;
  // The listing without its LF, which the test adds. The type is one word, so "Done chan struct{}"
  // gives {Done chan []}; a missing type still leaves its space, as in {a  []}. The tag runs from
  // the first backtick to the end of the trimmed line, so a comment after it is kept too.
  std::string listing;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScanCase. Without it a failure would show the bytes of the object instead of the case's name.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

// Holds no state, so cases share nothing through it; its name is what ties TEST_P to the table
// below.
class ScanTest : public testing::TestWithParam<ScanCase> {};

// A count of zero or less gives an empty string. Repeat("{}", 40) gives 80 bytes, forty balanced
// pairs.
std::string Repeat(std::string_view text, int count) {
  std::string repeated;
  for (int k = 0; k < count; ++k) repeated += text;
  return repeated;
}

TEST_P(ScanTest, EchoesLineNumbersAndListsTheStruct) {
  const ScanCase& c = GetParam();
  // Each case gets a directory of its own, declared before the run so that it outlives the tool's
  // use of the path.
  TempDir dir;
  const std::string path = dir.Write("input.txt", c.file);
  // The answers are parted by white space, so neither the struct's name nor the path may hold any.
  // The LF ends the path.
  ExpectSuccess(RunTool(c.structName + " " + path + "\n"),
                std::string(kPrompt) + LineNumbers(c.echoed) + c.listing + "\n");
}

// Braces count wherever they stand, in tags and comments too, and the struct ends at the first
// line that leaves the balance at zero or below once one has opened. In LinesOfManyBraces the
// declaration makes it 1, the forty pairs leave it at 1, "{{B int" makes it 3 and "}}}" 0, so four
// lines are echoed and C is not listed. In BraceNeverOpens the lone "}" follows no opening brace,
// so B is still a field and the end of the file ends the struct.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanTest,
    testing::Values(
        ScanCase{
            .name = "EmptyFile", .structName = "User", .file = "", .echoed = 0, .listing = "[]"},
        ScanCase{.name = "NoMatchEchoesEveryLine",
                 .structName = "User",
                 .file = "a\n\nb\nc",
                 .echoed = 4,
                 .listing = "[]"},
        ScanCase{.name = "TwoFieldsThenOneDroppedLine",
                 .structName = "User",
                 .file = "type User struct {\n\tID int `json:\"id\"`\n}\nX int\nY int\n",
                 .echoed = 3,
                 .listing = "[{ID int [`json:\"id\"`]}]"},
        ScanCase{
            .name = "FirstMatchWinsBySubstring",
            .structName = "User",
            .file = "type UserRole struct {\n\tRole string\n}\ntype User struct {\n\tID int\n}\n",
            .echoed = 3,
            .listing = "[{Role string []}]"},
        ScanCase{.name = "WordsInsideLongerWords",
                 .structName = "User",
                 .file = "// types of User structure\n{\nA int\n}\nB int\n",
                 .echoed = 4,
                 .listing = "[{A int []}]"},
        ScanCase{
            .name = "MatchingCommentWaitsForTheBrace",
            .structName = "User",
            .file =
                "// type User struct holds an account.\ntype User struct {\n\tID int\n}\nX int\n",
            .echoed = 4,
            .listing = "[{ID int []}]"},
        ScanCase{.name = "MatchIsCaseSensitive",
                 .structName = "User",
                 .file = "TYPE User STRUCT {\n\tID int\n}\n",
                 .echoed = 3,
                 .listing = "[]"},
        ScanCase{.name = "BracesBeforeTheDeclarationNotCounted",
                 .structName = "T",
                 .file = "func f() {\n{\ntype T struct {\n\tA int\n}\nB int\n",
                 .echoed = 5,
                 .listing = "[{A int []}]"},
        ScanCase{.name = "OneLineEmptyStruct",
                 .structName = "Empty",
                 .file = "type Empty struct{}\nA int\nB int\n",
                 .echoed = 1,
                 .listing = "[]"},
        ScanCase{.name = "NestedStructEndsAtTheOuterBrace",
                 .structName = "Outer",
                 .file = "type Outer struct {\n\tInner struct {\n\t\tX int `json:\"x\"`\n\t} "
                         "`json:\"inner\"`\n\tY string\n}\nZ int\n",
                 .echoed = 6,
                 .listing = "[{Inner struct []} {X int [`json:\"x\"`]} {Y string []}]"},
        ScanCase{.name = "BraceInATagMovesTheBalance",
                 .structName = "T",
                 .file = "type T struct {\n\tA int `json:\"}\"`\n\tB int\n}\n",
                 .echoed = 2,
                 .listing = "[{A int [`json:\"}\"`]}]"},
        ScanCase{.name = "BraceInACommentMovesTheBalance",
                 .structName = "T",
                 .file = "type T struct {\n\t// {\n\tA int\n}\n\tB int\n}\nC int\n",
                 .echoed = 6,
                 .listing = "[{A int []} {B int []}]"},
        ScanCase{.name = "BlankLinesCount",
                 .structName = "T",
                 .file = "\n\ntype T struct {\n\n\tA int\n\n}\n\nB int\n",
                 .echoed = 7,
                 .listing = "[{A int []}]"},
        // More line ends than a byte can count, in one block and across whole buffer-fulls.
        ScanCase{.name = "ThreeHundredBlankLinesBeforeTheStruct",
                 .structName = "T",
                 .file = std::string(300, '\n') + "type T struct {\n\tA int\n}\nB int\n",
                 .echoed = 303,
                 .listing = "[{A int []}]"},
        ScanCase{.name = "HundredThousandBlankLinesBeforeTheStruct",
                 .structName = "T",
                 .file = std::string(100000, '\n') + "type T struct {\n\tA int\n}\nB int\n",
                 .echoed = 100003,
                 .listing = "[{A int []}]"},
        // After the first line, examined alone, a near miss of each of the three texts, their
        // first and last bytes only, stops a bulk skip's vector pass whichever drives it; the
        // line ends after it, more than a byte holds, are counted on the way to the match.
        ScanCase{.name = "ManyLineEndsAfterNearMisses",
                 .structName = "Target",
                 .file = "first\ntXXe sXXXXt TXXXXt\n" + std::string(600, '\n') +
                         "type Target struct {\n\tA int\n}\nB int\n",
                 .echoed = 605,
                 .listing = "[{A int []}]"},
        ScanCase{.name = "BalanceBelowZeroEndsTheStruct",
                 .structName = "T",
                 .file = "type T struct {\n}}\nX int\nY int\n",
                 .echoed = 2,
                 .listing = "[]"},
        ScanCase{.name = "CrLfLikeLf",
                 .structName = "T",
                 .file = "x\r\ntype T struct {\r\n\tA int `t`\r\n}\r\nB int\r\n",
                 .echoed = 4,
                 .listing = "[{A int [`t`]}]"},
        ScanCase{.name = "StructRunsToTheEndOfTheFile",
                 .structName = "T",
                 .file = "type T struct {\n\tA int\n\tB string",
                 .echoed = 3,
                 .listing = "[{A int []} {B string []}]"},
        ScanCase{.name = "UnicodeWhiteSpaceTrimmed",
                 .structName = "T",
                 .file = "type T struct {\n\xE3\x80\x80\xC2\xA0ID int `t`\xE2\x80\x83\n}\n",
                 .echoed = 3,
                 .listing = "[{ID int [`t`]}]"},
        // Words that start and end with letters of two bytes, some of whose last bytes end
        // white space characters too (é, à), and a no-break space after a word.
        ScanCase{
            .name = "LettersOfTwoBytesAtTheWordsEnds",
            .structName = "T",
            .file = "type T struct {\n\t\xC3\x91o\xC3\xB1o \xC3\xA0\xC3\xA9 `t`\n"
                    "\tA\xC2\xA0 \xC3\xA7\xC3\xBC\n}\n",
            .echoed = 4,
            .listing = "[{\xC3\x91o\xC3\xB1o \xC3\xA0\xC3\xA9 [`t`]} {A \xC3\xA7\xC3\xBC []}]"},
        ScanCase{.name = "InvalidUtf8KeptByteForByte",
                 .structName = "T",
                 .file = "type T\xFF struct {\n\tN\xFE \xC0\xAF `\xFF`\n}\n",
                 .echoed = 3,
                 .listing = "[{N\xFE \xC0\xAF [`\xFF`]}]"},
        ScanCase{.name = "AlignedTagsAndComments",
                 .structName = "T",
                 .file = "type T struct {\n\tA   int    `a:\"1\"  b:\"2\"` // note\n}\n",
                 .echoed = 3,
                 .listing = "[{A int [`a:\"1\"  b:\"2\"` // note]}]"},
        // The shapes of struct body the benchmark times, small.
        ScanCase{
            .name = "LinesOfManyBraces",
            .structName = "T",
            .file = "type T struct {\n\tA int `" + Repeat("{}", 40) + "`\n\t{{B int\n}}}\nC int\n",
            .echoed = 4,
            .listing = "[{A int [`" + Repeat("{}", 40) + "`]}]"},
        ScanCase{.name = "PaddedWithWhiteSpace",
                 .structName = "T",
                 .file = "type T struct {\n" + Repeat(" \t", 20) + "ID int `json:\"id\"`" +
                         Repeat("\t ", 20) + "\n}\n",
                 .echoed = 3,
                 .listing = "[{ID int [`json:\"id\"`]}]"},
        ScanCase{.name = "PaddedWithMultiByteWhiteSpace",
                 .structName = "T",
                 .file = "type T struct {\n" +
                         Repeat("\xC2\xA0\xE2\x80\x83\xE3\x80\x80\xE1\x9A\x80", 5) +
                         "ID int `json:\"id\"`" + Repeat("\xE2\x81\x9F\xE2\x80\xA8\xC2\x85", 5) +
                         "\n}\n",
                 .echoed = 3,
                 .listing = "[{ID int [`json:\"id\"`]}]"},
        ScanCase{.name = "BraceNeverOpens",
                 .structName = "T",
                 .file = "type T struct\n\tA int\n}\n\tB string `b`\n",
                 .echoed = 4,
                 .listing = "[{A int []} {B string [`b`]}]"},
        ScanCase{
            .name = "ShortFields",
            .structName = "T",
            .file = "type T struct {\n\tField0 int64 `json:\"field_0\"`\n\tField1 int64 "
                    "`json:\"field_1\"`\n}\n",
            .echoed = 4,
            .listing = "[{Field0 int64 [`json:\"field_0\"`]} {Field1 int64 [`json:\"field_1\"`]}]"},
        ScanCase{
            .name = "EightWordTag",
            .structName = "T",
            .file = "type T struct {\n\tName string `json:\"name\" db:\"n\" xml:\"n\" yaml:\"n\" "
                    "toml:\"n\" form:\"n\" query:\"n\" validate:\"required\"`\n}\n",
            .echoed = 3,
            .listing = "[{Name string [`json:\"name\" db:\"n\" xml:\"n\" yaml:\"n\" "
                       "toml:\"n\" form:\"n\" query:\"n\" validate:\"required\"`]}]"},
        ScanCase{.name = "UntaggedFields",
                 .structName = "T",
                 .file = "type T struct {\n\tA int64\n\tB int64\n}\n",
                 .echoed = 4,
                 .listing = "[{A int64 []} {B int64 []}]"},
        ScanCase{.name = "BracePairOnEveryLine",
                 .structName = "T",
                 .file = "type T struct {\n\tDone chan struct{} `json:\"-\"`\n\tQuit chan "
                         "struct{}\n}\nX int\n",
                 .echoed = 4,
                 .listing = "[{Done chan [`json:\"-\"`]} {Quit chan []}]"},
        // One-letter fields, and the fields after them kept in the same compact form.
        ScanCase{.name = "OneLetterFields",
                 .structName = "T",
                 .file = "type T struct {\na\nb\n\tName string `json:\"name\"`\nc d\ne\n}\n",
                 .echoed = 7,
                 .listing = "[{a  []} {b  []} {Name string [`json:\"name\"`]} {c d []} {e  []}]"},
        ScanCase{.name = "TagOfOnlySpaces",
                 .structName = "T",
                 .file = "type T struct {\n\tA int `" + std::string(30000, ' ') + "`\n}\n",
                 .echoed = 3,
                 .listing = "[{A int [`" + std::string(30000, ' ') + "`]}]"},
        ScanCase{.name = "EmptyWordsAmongOthers",
                 .structName = "T",
                 .file = "type T struct {\n\tA int ` a  b   `\n}\n",
                 .echoed = 3,
                 .listing = "[{A int [` a  b   `]}]"}),
    testing_support::CaseName<ScanCase>);

// Standard input around the path, and what the next reader finds after the tool.
struct LeftoverCase {
  // Comes first in the test's name, with the StdinCase name joined to it, as in LineEndFromAPipe.
  const char* name;
  // What comes before the path's first byte, and from its last byte on.
  std::string before;
  // Its first character ends the path and is consumed whole, be it one byte or the three of
  // U+3000. If this is empty, the end of the input ends the path.
  std::string after;
  // What cat must print: after, less its first character. For "\r\nrest" that is "\nrest", because
  // the CR alone ends the path and the LF stays unread.
  std::string left;
};

// The parameter is a tuple, whose elements GoogleTest prints one by one, so each of the two types
// needs its own PrintTo.
void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

// A pipe is read a byte at a time; a regular file a block at a time, its offset then set back
// over what was read ahead.
struct StdinCase {
  const char* name;
  // Bytes taken from a pipe cannot be put back, whereas a file's offset can be moved back, and
  // processes that inherit the same open file share that offset. Both ways must leave cat at the
  // same byte.
  bool regularFile;
};

void PrintTo(const StdinCase& c, std::ostream* os) { *os << c.name; }

// The tuple's order has to match the order of the tables given to Combine and that of the template
// arguments of CombinedCaseName.
class LeftForTheNextReaderTest
    : public testing::TestWithParam<std::tuple<LeftoverCase, StdinCase>> {};

// Everything after the character that ends the path is left for the next command, cat here, and
// nothing before it.
TEST_P(LeftForTheNextReaderTest, TheNextReaderFindsEverythingAfterTheAnswers) {
  const auto& [c, stdinKind] = GetParam();
  TempDir dir;
  // The struct closes on the third and last line, which gives the three line numbers expected
  // below.
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  // The path is known only once the file is written, so the table holds just what surrounds it.
  const std::string answers = c.before + path + c.after;
  RunOptions options;
  // With sh -c, the first argument after the command text becomes $0, here the tool's path, quoted
  // so that the shell keeps it one word. The tool and cat inherit the same standard input, one
  // after the other. The echo between them sets a line end between the listing and what cat
  // prints.
  options.argv = {"sh", "-c", "\"$0\"; echo; cat", testing_support::ToolPath()};
  if (stdinKind.regularFile) options.stdinPath = dir.Write("answers.txt", answers);
  // The answers go in by one route only: when they come from the file, the text passed here is
  // empty.
  const RunResult result = RunTool(stdinKind.regularFile ? "" : answers, options);
  // Of the two LFs after the listing, the first is the tool's and the second is echo's. With
  // nothing left over, the output ends there.
  ExpectSuccess(result, std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n\n" + c.left);
}

// Seven leftovers by two kinds of input make 14 tests. In PathAcrossTheFirstBlocksEnd the path
// starts at offset 65,532, so its fifth byte is at offset 65,536. The literal after U+3000 is
// split because "a" and "f" are hex digits and would be read as part of the \x80 escape. The
// parentheses round the name function keep the preprocessor from splitting it at its comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftForTheNextReaderTest,
    testing::Combine(
        testing::Values(
            LeftoverCase{.name = "SpaceThenMoreLines",
                         .before = "T ",
                         .after = " rest of the input\nsecond line",
                         .left = "rest of the input\nsecond line"},
            LeftoverCase{.name = "LineEnd", .before = "T ", .after = "\nnext\n", .left = "next\n"},
            LeftoverCase{
                .name = "CrLf", .before = "\r\n T\r\n", .after = "\r\nrest", .left = "\nrest"},
            LeftoverCase{.name = "IdeographicSpaceEndsThePath",
                         .before = "T ",
                         .after = "\xE3\x80\x80"
                                  "after",
                         .left = "after"},
            LeftoverCase{.name = "NothingAfter", .before = "T ", .after = "", .left = ""},
            LeftoverCase{.name = "MoreThanABlockAfter",
                         .before = "T ",
                         .after = "\n" + std::string(100000, 'r') + "\nend\n",
                         .left = std::string(100000, 'r') + "\nend\n"},
            LeftoverCase{.name = "PathAcrossTheFirstBlocksEnd",
                         .before = std::string(65530, ' ') + "T ",
                         .after = " left\n",
                         .left = "left\n"}),
        testing::Values(StdinCase{.name = "FromAPipe", .regularFile = false},
                        StdinCase{.name = "FromARegularFile", .regularFile = true})),
    (testing_support::CombinedCaseName<LeftoverCase, StdinCase>));

// No ASCII white space is in the input: U+2028 comes before the name and is skipped, U+3000 parts
// the two answers, and U+0085 ends the path.
TEST(AnswerTest, UnicodeSpacesSeparateTheAnswers) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  ExpectSuccess(RunTool("\xE2\x80\xA8T\xE3\x80\x80" + path + "\xC2\x85"),
                std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
}

// The byte E9 would start a three-byte character, but the "." after it cannot continue one, so
// that single byte is replaced by U+FFFD, which is EF BF BD in UTF-8. This holds for the answers
// only: invalid bytes in the scanned file are listed as they stand.
TEST(AnswerTest, InvalidByteInThePathBecomesTheReplacementCharacter) {
  TempDir dir;
  // The file bears the replaced name, so the open succeeds only if the tool makes the replacement.
  // The path Write returns is not used, since the answer has to spell the name with the raw byte.
  dir.Write("caf\xEF\xBF\xBD.txt", "type T struct {\n\tA int\n}\n");
  ExpectSuccess(RunTool("T " + dir.Path() + "/caf\xE9.txt\n"),
                std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
}

}  // namespace
