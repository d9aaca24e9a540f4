/*
 * Checks that a line reader splits bytes into lines the same way however the reads cut them up,
 * and how it reports a failed read or an overlong line. A scripted source stands in for the file:
 * its callable hands out a prepared text piece by piece and records what the reader asked for.
 * Each test builds the source first, then a reader over it, drains the reader through one helper
 * and only then looks at the failure and the recorded requests.
 */
#include "cmd/line_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Serves a text in reads of at most chunkSize bytes, then the end, or a failure with errorNumber.
struct ScriptedFile {
  explicit ScriptedFile(std::string text, std::size_t chunk = std::size_t{1} << 20, int error = 0)
      : bytes(std::move(text)), chunkSize(chunk), errorNumber(error) {}

  std::string bytes;
  std::size_t chunkSize;
  int errorNumber;
  std::size_t offset = 0;
  // The size of every request in order, through which the buffer tests see how much room the
  // reader offers.
  std::vector<std::size_t> requested;
  // Counts reads made after the end or the failure was given; tests expect 0, so the reader has to
  // remember that reading is over.
  int callsAfterEnd = 0;
  bool ended = false;

  // The callable holds a pointer to this object, so the source must stay in place for as long as
  // the reader may call it.
  cmd::LineReader::ReadSome Reader() {
    return [this](char* buffer, std::size_t size) -> ssize_t {
      if (ended) ++callsAfterEnd;
      requested.push_back(size);
      const std::size_t count = std::min({size, chunkSize, bytes.size() - offset});
      if (count == 0) {
        ended = true;
        if (errorNumber != 0) {
          errno = errorNumber;
          return -1;
        }
        return 0;
      }
      std::memcpy(buffer, bytes.data() + offset, count);
      offset += count;
      return static_cast<ssize_t>(count);
    };
  }
};

// Drains the reader into strings of its own, so the comparisons don't depend on how long a
// returned line stays valid.
std::vector<std::string> ReadAll(cmd::LineReader& reader) {
  std::vector<std::string> lines;
  while (const auto line = reader.Next()) lines.emplace_back(*line);
  return lines;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LineReaderTest : public testing::TestWithParam<Case> {};

TEST_P(LineReaderTest, SplitsLinesWhateverTheReadSizes) {
  // Reads of 1 byte part every CR from its LF, reads of 3 cut at shifting places, and the last
  // size delivers each text whole.
  for (const std::size_t chunkSize : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
    ScriptedFile file(GetParam().bytes, chunkSize);
    cmd::LineReader reader(file.Reader());
    EXPECT_EQ(ReadAll(reader), GetParam().lines) << "reads of " << chunkSize << " bytes";
    EXPECT_FALSE(reader.Failure().has_value());
    EXPECT_EQ(file.callsAfterEnd, 0);
  }
}

// One CR is dropped at a line's end, with or without an LF after it, so "a\n\r" gives "a" and an
// empty line. NulBytes passes its length, since a plain literal would stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(Cases, LineReaderTest,
                         testing::Values(Case{"Empty", "", {}}, Case{"OneLine", "a\n", {"a"}},
                                         Case{"LastLineWithoutLf", "a\nb", {"a", "b"}},
                                         Case{"BlankLines", "\n\n", {"", ""}},
                                         Case{"CrLf", "a\r\nb\r\n\r\n", {"a", "b", ""}},
                                         Case{"OnlyOneCrDropped", "a\r\r\n", {"a\r"}},
                                         Case{"CrInsideKept", "a\rb\n", {"a\rb"}},
                                         Case{"CrAtTheEndWithoutLf", "a\nb\r", {"a", "b"}},
                                         Case{"LoneCrAtTheEnd", "a\n\r", {"a", ""}},
                                         Case{"NulBytes",
                                              std::string("\0\n\0", 3),
                                              {std::string(1, '\0'), std::string(1, '\0')}}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The reads give "ab", "\nc" and "d\r", then EIO. The pending "cd\r" still comes out as "cd", and
// the failure is there to ask for afterwards.
TEST(LineReaderFailureTest, BytesBeforeAFailedReadFormALastLine) {
  ScriptedFile file("ab\ncd\r", 2, EIO);
  cmd::LineReader reader(file.Reader());
  EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(reader.Failure(), "input/output error");
  EXPECT_EQ(file.callsAfterEnd, 0);
}

TEST(LineReaderFailureTest, FailureRightAfterALineGivesNoEmptyLine) {
  ScriptedFile file("ab\n", 1 << 20, EISDIR);
  cmd::LineReader reader(file.Reader());
  EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"ab"}));
  EXPECT_EQ(reader.Failure(), "is a directory");
}

// The line and its LF take 65535 + 1 = 65536 bytes. Only the first and the largest request are
// checked, not the steps between.
TEST(LineReaderBufferTest, StartsAt4096AndDoublesTo65536) {
  ScriptedFile file(std::string(65535, 'x') + "\n");
  cmd::LineReader reader(file.Reader());
  EXPECT_EQ(ReadAll(reader), std::vector<std::string>{std::string(65535, 'x')});
  ASSERT_FALSE(file.requested.empty());
  EXPECT_EQ(file.requested.front(), 4096u);
  EXPECT_EQ(*std::max_element(file.requested.begin(), file.requested.end()), 65536u);
}

// Each line is 16 bytes, 160000 in all: far more than 4096, so space has to be reused as lines are
// taken.
TEST(LineReaderBufferTest, ShortLinesNeverGrowTheBuffer) {
  std::string text;
  for (int k = 0; k < 10000; ++k) text += "field int `tag`\n";
  ScriptedFile file(text);
  cmd::LineReader reader(file.Reader());
  EXPECT_EQ(ReadAll(reader).size(), 10000u);
  EXPECT_EQ(*std::max_element(file.requested.begin(), file.requested.end()), 4096u);
}

struct LimitCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  bool tooLong;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class LineLimitTest : public testing::TestWithParam<LimitCase> {};

// Reads of 5000 bytes spread a line near the limit over at least 14 of them. Once a line is too
// long, neither it nor the lines after it are given.
TEST_P(LineLimitTest, LineAndLfMustFitIn65536Bytes) {
  ScriptedFile file(GetParam().bytes, 5000);
  cmd::LineReader reader(file.Reader());
  const std::vector<std::string> lines = ReadAll(reader);
  EXPECT_EQ(lines.size(), GetParam().lines.size());
  // A plain truth check keeps a mismatch from printing lines of 65 KB.
  EXPECT_TRUE(lines == GetParam().lines);
  if (GetParam().tooLong) {
    EXPECT_EQ(reader.Failure(), "token too long");
  } else {
    EXPECT_FALSE(reader.Failure().has_value());
  }
  EXPECT_EQ(file.callsAfterEnd, 0);
}

const std::string k65534(65534, 'a');
const std::string k65535(65535, 'b');
const std::string k65536(65536, 'c');

// 65535 bytes and LF make 65536 and fit; with CR LF they make 65537 and fail, though the CR would
// be dropped. A last line without LF may hold 65535 bytes but not 65536, as if its LF were still
// counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineLimitTest,
    testing::Values(LimitCase{"Longest", "x\n" + k65535 + "\ny\n", {"x", k65535, "y"}, false},
                    LimitCase{"LongestWithCr", k65534 + "\r\nz", {k65534, "z"}, false},
                    LimitCase{"CrCountsTowardTheLimit", "x\n" + k65535 + "\r\ny\n", {"x"}, true},
                    LimitCase{"OneOver", "x\n" + k65536 + "\ny\n", {"x"}, true},
                    LimitCase{"LongestLastWithoutLf", "x\n" + k65535, {"x", k65535}, false},
                    LimitCase{
                        "LongestLastWithCrWithoutLf", "x\n" + k65534 + "\r", {"x", k65534}, false},
                    LimitCase{"OneOverLastWithoutLf", "x\n" + k65536, {"x"}, true}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

}  // namespace
