#include "cmd/input.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Serves bytes of a text one at a time, counting what was taken; optionally fails at a position.
struct ByteSource {
  std::string bytes;
  std::optional<std::size_t> failAt;
  std::size_t taken = 0;

  input::ReadByte Reader() {
    return [this]() -> int {
      if (failAt && taken == *failAt) return input::kFailed;
      if (taken == bytes.size()) return input::kEnd;
      return static_cast<unsigned char>(bytes[taken++]);
    };
  }
};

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
  ByteSource source{c.stdinBytes, std::nullopt};
  const input::Answers answers = input::Input(source.Reader());
  EXPECT_EQ(answers.structName, c.structName);
  EXPECT_EQ(answers.path, c.path);
  EXPECT_EQ(source.taken, c.consumed);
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

TEST(InputFailureTest, FailureEmptiesTheWordItHitsAndTheNext) {
  struct FailCase {
    std::size_t failAt;
    std::string structName;
    std::string path;
  };
  const std::string text = "  User  path.txt more";
  for (const FailCase& c : {FailCase{0, "", ""}, FailCase{1, "", ""}, FailCase{4, "", ""},
                            FailCase{6, "", ""}, FailCase{7, "User", ""}, FailCase{10, "User", ""},
                            FailCase{16, "User", ""}, FailCase{17, "User", "path.txt"}}) {
    ByteSource source{text, c.failAt};
    const input::Answers answers = input::Input(source.Reader());
    EXPECT_EQ(answers.structName, c.structName) << "failing at " << c.failAt;
    EXPECT_EQ(answers.path, c.path) << "failing at " << c.failAt;
  }
}

TEST(InputFailureTest, FailureInsideAnUnfinishedSequenceEmptiesTheWord) {
  ByteSource source{"A B\xE2\x82", 5};
  const input::Answers answers = input::Input(source.Reader());
  EXPECT_EQ(answers.structName, "A");
  EXPECT_EQ(answers.path, "");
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
    ByteSource source{text, std::nullopt};
    const input::Answers answers = input::Input(source.Reader(), c.limit);
    EXPECT_EQ(answers.structName, c.structName) << "limit " << c.limit;
    EXPECT_EQ(answers.path, c.path) << "limit " << c.limit;
  }
}

}  // namespace
