/*
 * Runs one table of standard-input texts through both ways of reading the two answers: Input,
 * which asks for a byte at a time, and InputReadingAhead, which may take more and reports the
 * surplus. Both must give the same struct name and path and account for the same count of consumed
 * bytes, since what follows the second word stays available to another reader. Separate tests then
 * make a chosen read fail, or cap the characters that may be read. The scripted reader stands in
 * for the descriptor and records the offset reached and the size asked for in each read.
 */
#include "cmd/input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "tests/case_name.hpp"
#include "tests/scripted_reader.hpp"

namespace {

using testing_support::ScriptedReader;

// One text and what must come of it. A word that the text lacks is expected as an empty string,
// not as a failure.
struct Case {
  const char* name;
  std::string stdinBytes;
  std::string structName;
  std::string path;
  // How many bytes the reading may take: up to the character that ends the second word.
  std::size_t consumed;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is shown by its name
// rather than as a dump of the object's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class InputTest : public testing::TestWithParam<Case> {};

TEST_P(InputTest, ReadsTwoWordsAndNoMore) {
  const Case& c = GetParam();
  ScriptedReader source(c.stdinBytes);
  const cmd::Result<input::Answers> answers = input::Input(source.Source());
  // Value() throws when the result holds an error, so the test must stop here on a failure.
  ASSERT_TRUE(answers.Ok());
  EXPECT_EQ(answers.Value().structName, c.structName);
  EXPECT_EQ(answers.Value().path, c.path);
  EXPECT_EQ(source.Offset(), c.consumed);
  // A larger request could take bytes past the separator, and Input has no way to hand them back
  // or report them.
  for (const ScriptedReader::Read& read : source.Reads()) EXPECT_EQ(read.size, 1u);
}

// Read ahead, in reads of every size from one byte, the answers are the same, and the bytes
// read past them are the ones after the character that ends the second word.
TEST_P(InputTest, ReadAheadGivesTheSameAnswersAndCountsTheBytesPastThem) {
  const Case& c = GetParam();
  // These sizes lie around the long case's cut: its two-byte character starts at offset 65535, so
  // reads of 65535 end just before it and reads of 65536 split it.
  std::vector<std::size_t> readSizes = {4096, 65535, 65536, std::size_t{1} << 20};
  // Small sizes run to one more than the text's length, so that a read can also ask for more than
  // there is: the 9 bytes of "User path" get sizes 1 to 10. The cap of 64 keeps the long case from
  // being read once for each of its 135,643 bytes.
  for (std::size_t size = 1; size <= std::min<std::size_t>(c.stdinBytes.size() + 1, 64); ++size) {
    readSizes.push_back(size);
  }
  for (const std::size_t readSize : readSizes) {
    ScriptedReader source(c.stdinBytes, readSize);
    std::size_t unread = 0;
    const cmd::Result<input::Answers> answers = input::InputReadingAhead(source.Source(), unread);
    ASSERT_TRUE(answers.Ok());
    EXPECT_EQ(answers.Value().structName, c.structName) << "reads of " << readSize;
    EXPECT_EQ(answers.Value().path, c.path) << "reads of " << readSize;
    // For the first case a read of 4096 takes all 27 bytes and leaves 4 unread, "rest", so 27 - 4
    // gives the 23 that Input consumes.
    EXPECT_EQ(source.Offset() - unread, c.consumed) << "reads of " << readSize;
  }
}

// The consumed count covers the whole separator: in UnicodeSpacesSeparate it is 2 + 4 + 3 + 4 + 3
// = 16, the last 3 being the line separator's bytes. Invalid UTF-8 becomes one U+FFFD (EF BF BD)
// for each broken byte, so E2 82 before "b" gives two. Literals are split after an escape where
// the next letter is a hex digit, as "B" would otherwise be read as part of the escape. The NUL
// case passes its length, because a string built from the bare literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputTest,
    testing::Values(
        Case{.name = "TwoWordsOnALine",
             .stdinBytes = "User examples/user.txt\nrest",
             .structName = "User",
             .path = "examples/user.txt",
             .consumed = 23},
        Case{.name = "WordsOnSeparateLines",
             .stdinBytes = "\n\n  User\r\n\t path  rest",
             .structName = "User",
             .path = "path",
             .consumed = 17},
        Case{.name = "EndsAfterSecondWord",
             .stdinBytes = "User path",
             .structName = "User",
             .path = "path",
             .consumed = 9},
        Case{.name = "OneWord",
             .stdinBytes = "  User \n",
             .structName = "User",
             .path = "",
             .consumed = 8},
        Case{.name = "Nothing", .stdinBytes = "", .structName = "", .path = "", .consumed = 0},
        Case{.name = "OnlyWhiteSpace",
             .stdinBytes = " \t\n",
             .structName = "",
             .path = "",
             .consumed = 3},
        Case{.name = "UnicodeSpacesSeparate",
             .stdinBytes = "\xC2\xA0User\xE3\x80\x80path\xE2\x80\xA8tail",
             .structName = "User",
             .path = "path",
             .consumed = 16},
        Case{.name = "NextLineSeparates",
             .stdinBytes = "A\xC2\x85"
                           "B\xC2\x85"
                           "C",
             .structName = "A",
             .path = "B",
             .consumed = 6},
        Case{.name = "ZeroWidthSpaceIsPartOfAWord",
             .stdinBytes = "A\xE2\x80\x8B"
                           "B C",
             .structName = "A\xE2\x80\x8B"
                           "B",
             .path = "C",
             .consumed = 7},
        Case{.name = "ValidUtf8Unchanged",
             .stdinBytes = "T\xC3\xA9st \xF0\x9F\x98\x80.go",
             .structName = "T\xC3\xA9st",
             .path = "\xF0\x9F\x98\x80.go",
             .consumed = 13},
        Case{.name = "Latin1ByteReplaced",
             .stdinBytes = "User caf\xE9.txt",
             .structName = "User",
             .path = "caf\xEF\xBF\xBD.txt",
             .consumed = 13},
        Case{.name = "EachBrokenByteReplaced",
             .stdinBytes = "A \xE2\x82"
                           "b",
             .structName = "A",
             .path = "\xEF\xBF\xBD\xEF\xBF\xBD"
                     "b",
             .consumed = 5},
        Case{.name = "OverlongReplacedBytewise",
             .stdinBytes = "A \xC0\xAF",
             .structName = "A",
             .path = "\xEF\xBF\xBD\xEF\xBF\xBD",
             .consumed = 4},
        Case{.name = "SurrogateReplacedBytewise",
             .stdinBytes = "A \xED\xA0\x80",
             .structName = "A",
             .path = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
             .consumed = 5},
        Case{.name = "UnfinishedSequenceAtTheEnd",
             .stdinBytes = "A B\xF0\x9F\x98",
             .structName = "A",
             .path = "B\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
             .consumed = 6},
        Case{.name = "BrokenSequenceEndedBySpace",
             .stdinBytes = "A B\xE3\x80 next",
             .structName = "A",
             .path = "B\xEF\xBF\xBD\xEF\xBF\xBD",
             .consumed = 6},
        Case{.name = "BrokenSequenceBeforeUnicodeSpace",
             .stdinBytes = "A B\xE3\xE3\x80\x80next",
             .structName = "A",
             .path = "B\xEF\xBF\xBD",
             .consumed = 7},
        // Longer than the 64 KiB a read ahead takes, with a character cut at the block's end.
        Case{.name = "LongWordsAcrossReads",
             .stdinBytes = std::string(65535, 'a') + "\xC3\xA9" + std::string(100, 'b') + " " +
                           std::string(70000, 'p') + " rest",
             .structName = std::string(65535, 'a') + "\xC3\xA9" + std::string(100, 'b'),
             .path = std::string(70000, 'p'),
             .consumed = 65535 + 2 + 100 + 1 + 70000 + 1},
        // Bytes below the space and DEL inside a word, at every offset within eight bytes.
        Case{.name = "ControlBytesAndDelInALongWord",
             .stdinBytes = "abcdefgh\x7Fjklmno\x01qrstuvw\x1F\x7F\x02xy\vpath more",
             .structName = "abcdefgh\x7Fjklmno\x01qrstuvw\x1F\x7F\x02xy",
             .path = "path",
             .consumed = 34},
        Case{.name = "NulByteKept",
             .stdinBytes = std::string("A p\0q r", 7),
             .structName = "A",
             .path = std::string("p\0q", 3),
             .consumed = 6}),
    testing_support::CaseName<Case>);

// Whichever word a failed read cuts, or the white space around it, the failure is the answers'
// own; a read after the character that ends the second word is never made.
TEST(InputFailureTest, AFailedReadBeforeTheSecondWordEndsIsTheAnswersFailure) {
  const std::string text = "  User  path.txt more";
  // The space after the path is at offset 16, so 17 bytes are consumed. It counts because until it
  // is read the word might go on.
  const std::size_t consumed = text.find(" more") + 1;
  // Failures at 0 to 16 must surface; from 17 to 21, the text's length, they lie beyond the last
  // read that is made.
  for (std::size_t failAt = 0; failAt <= text.size(); ++failAt) {
    ScriptedReader source(text);
    source.FailAt(failAt, EIO);
    const cmd::Result<input::Answers> answers = input::Input(source.Source());
    if (failAt < consumed) {
      ASSERT_FALSE(answers.Ok()) << "failing at " << failAt;
      EXPECT_EQ(answers.Error(), cmd::Error{EIO});
    } else {
      ASSERT_TRUE(answers.Ok()) << "failing at " << failAt;
      EXPECT_EQ(answers.Value().path, "path.txt");
    }
  }
}

// All 5 bytes are delivered and the read for the sequence's third byte fails. An end of input
// there would turn the pending bytes into replacements and succeed; a failure must not be taken
// for that end.
TEST(InputFailureTest, FailureInsideAnUnfinishedSequenceIsTheAnswersFailure) {
  ScriptedReader source("A B\xE2\x82");
  source.FailAt(5, EISDIR);
  const cmd::Result<input::Answers> answers = input::Input(source.Source());
  ASSERT_FALSE(answers.Ok());
  EXPECT_EQ(answers.Error(), cmd::Error{EISDIR});
}

// Reaching the limit acts as the end of the input: the answers are still a success, with the
// second word cut or missing.
TEST(InputLimitTest, InputEndsAfterTheCharacterLimit) {
  struct LimitCase {
    std::uint64_t limit;
    std::string structName;
    std::string path;
  };
  // Characters, not bytes: the no-break space counts once.
  const std::string text = "\xC2\xA0UserName path";
  // The no-break space is character 1, "UserName" 2 to 9 and the space 10, so a limit of 10 leaves
  // the path empty and 11 lets in its "p".
  for (const LimitCase& c : {LimitCase{.limit = 0, .structName = "", .path = ""},
                             LimitCase{.limit = 1, .structName = "", .path = ""},
                             LimitCase{.limit = 3, .structName = "Us", .path = ""},
                             LimitCase{.limit = 10, .structName = "UserName", .path = ""},
                             LimitCase{.limit = 11, .structName = "UserName", .path = "p"},
                             LimitCase{.limit = 100, .structName = "UserName", .path = "path"}}) {
    ScriptedReader source(text);
    const cmd::Result<input::Answers> answers = input::Input(source.Source(), c.limit);
    ASSERT_TRUE(answers.Ok());
    EXPECT_EQ(answers.Value().structName, c.structName) << "limit " << c.limit;
    EXPECT_EQ(answers.Value().path, c.path) << "limit " << c.limit;
    // The first reader has already moved through the text, so reading ahead needs one of its own.
    ScriptedReader aheadSource(text);
    std::size_t unread = 0;
    const cmd::Result<input::Answers> ahead =
        input::InputReadingAhead(aheadSource.Source(), unread, c.limit);
    ASSERT_TRUE(ahead.Ok());
    EXPECT_EQ(ahead.Value().structName, c.structName) << "limit " << c.limit << ", read ahead";
    EXPECT_EQ(ahead.Value().path, c.path) << "limit " << c.limit << ", read ahead";
  }
}

}  // namespace
