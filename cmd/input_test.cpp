#include "cmd/input.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/scripted_reader.hpp"

namespace {

using testing_support::ScriptedReader;

struct Case {
  const char* name;
  std::string stdinBytes;
  std::string structName;
  std::string path;
  // How many bytes the reading may take: up to the character that ends the second word.
  std::size_t consumed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class InputTest : public testing::TestWithParam<Case> {};

TEST_P(InputTest, ReadsTwoWordsAndNoMore) {
  const Case& c = GetParam();
  ScriptedReader source(c.stdinBytes);
  const cmd::Result<input::Answers> answers = input::Input(source.Source());
  ASSERT_TRUE(answers.Ok());
  EXPECT_EQ(answers.Value().structName, c.structName);
  EXPECT_EQ(answers.Value().path, c.path);
  EXPECT_EQ(source.Offset(), c.consumed);
  for (const ScriptedReader::Read& read : source.Reads()) EXPECT_EQ(read.size, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputTest,
    testing::Values(
        Case{"TwoWordsOnALine", "User examples/user.txt\nrest", "User", "examples/user.txt", 23},
        Case{"WordsOnSeparateLines", "\n\n  User\r\n\t path  rest", "User", "path", 17},
        Case{"EndsAfterSecondWord", "User path", "User", "path", 9},
        Case{"OneWord", "  User \n", "User", "", 8}, Case{"Nothing", "", "", "", 0},
        Case{"OnlyWhiteSpace", " \t\n", "", "", 3},
        Case{"UnicodeSpacesSeparate", "\xC2\xA0User\xE3\x80\x80path\xE2\x80\xA8tail", "User",
             "path", 16},
        Case{"NextLineSeparates",
             "A\xC2\x85"
             "B\xC2\x85"
             "C",
             "A", "B", 6},
        Case{"ZeroWidthSpaceIsPartOfAWord",
             "A\xE2\x80\x8B"
             "B C",
             "A\xE2\x80\x8B"
             "B",
             "C", 7},
        Case{"ValidUtf8Unchanged", "T\xC3\xA9st \xF0\x9F\x98\x80.go", "T\xC3\xA9st",
             "\xF0\x9F\x98\x80.go", 13},
        Case{"Latin1ByteReplaced", "User caf\xE9.txt", "User", "caf\xEF\xBF\xBD.txt", 13},
        Case{"EachBrokenByteReplaced",
             "A \xE2\x82"
             "b",
             "A",
             "\xEF\xBF\xBD\xEF\xBF\xBD"
             "b",
             5},
        Case{"OverlongReplacedBytewise", "A \xC0\xAF", "A", "\xEF\xBF\xBD\xEF\xBF\xBD", 4},
        Case{"SurrogateReplacedBytewise", "A \xED\xA0\x80", "A",
             "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 5},
        Case{"UnfinishedSequenceAtTheEnd", "A B\xF0\x9F\x98", "A",
             "B\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 6},
        Case{"BrokenSequenceEndedBySpace", "A B\xE3\x80 next", "A", "B\xEF\xBF\xBD\xEF\xBF\xBD", 6},
        Case{"BrokenSequenceBeforeUnicodeSpace", "A B\xE3\xE3\x80\x80next", "A", "B\xEF\xBF\xBD",
             7},
        Case{"NulByteKept", std::string("A p\0q r", 7), "A", std::string("p\0q", 3), 6}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Whichever word a failed read cuts, or the white space around it, the failure is the answers'
// own; a read after the character that ends the second word is never made.
TEST(InputFailureTest, AFailedReadBeforeTheSecondWordEndsIsTheAnswersFailure) {
  const std::string text = "  User  path.txt more";
  const std::size_t consumed = text.find(" more") + 1;
  for (std::size_t failAt = 0; failAt <= text.size(); ++failAt) {
    ScriptedReader source(text);
    source.FailAt(failAt, EIO);
    const cmd::Result<input::Answers> answers = input::Input(source.Source());
    if (failAt < consumed) {
      ASSERT_FALSE(answers.Ok()) << "failing at " << failAt;
      EXPECT_EQ(answers.ErrorNumber(), EIO);
    } else {
      ASSERT_TRUE(answers.Ok()) << "failing at " << failAt;
      EXPECT_EQ(answers.Value().path, "path.txt");
    }
  }
}

TEST(InputFailureTest, FailureInsideAnUnfinishedSequenceIsTheAnswersFailure) {
  ScriptedReader source("A B\xE2\x82");
  source.FailAt(5, EISDIR);
  const cmd::Result<input::Answers> answers = input::Input(source.Source());
  ASSERT_FALSE(answers.Ok());
  EXPECT_EQ(answers.ErrorNumber(), EISDIR);
}

TEST(InputLimitTest, InputEndsAfterTheCharacterLimit) {
  struct LimitCase {
    std::uint64_t limit;
    std::string structName;
    std::string path;
  };
  // Characters, not bytes: the no-break space counts once.
  const std::string text = "\xC2\xA0UserName path";
  for (const LimitCase& c : {LimitCase{0, "", ""}, LimitCase{1, "", ""}, LimitCase{3, "Us", ""},
                             LimitCase{10, "UserName", ""}, LimitCase{11, "UserName", "p"},
                             LimitCase{100, "UserName", "path"}}) {
    ScriptedReader source(text);
    const cmd::Result<input::Answers> answers = input::Input(source.Source(), c.limit);
    ASSERT_TRUE(answers.Ok());
    EXPECT_EQ(answers.Value().structName, c.structName) << "limit " << c.limit;
    EXPECT_EQ(answers.Value().path, c.path) << "limit " << c.limit;
  }
}

}  // namespace
