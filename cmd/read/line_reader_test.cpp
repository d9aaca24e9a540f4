#include "cmd/read/line_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "tests/case_name.hpp"
#include "tests/scripted_reader.hpp"

namespace {

using Source = cmd::LineReader::Source;
using cmd::kPageSize;
using testing_support::kBothSources;
using testing_support::ScriptedReader;
using Read = ScriptedReader::Read;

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

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LineReaderTest : public testing::TestWithParam<Case> {};

TEST_P(LineReaderTest, SplitsLinesWhateverTheReadSizes) {
  for (const Source source : kBothSources) {
    for (const std::size_t chunkSize : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      ScriptedReader file(GetParam().bytes, chunkSize);
      cmd::LineReader reader(file.Source(), source);
      EXPECT_EQ(ReadAll(reader), GetParam().lines) << "reads of " << chunkSize << " bytes";
      EXPECT_FALSE(reader.ReadFailure().has_value());
      EXPECT_EQ(file.CallsAfterEnd(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineReaderTest,
    testing::Values(Case{.name = "Empty", .bytes = "", .lines = {}},
                    Case{.name = "OneLine", .bytes = "a\n", .lines = {"a"}},
                    Case{.name = "LastLineWithoutLf", .bytes = "a\nb", .lines = {"a", "b"}},
                    Case{.name = "BlankLines", .bytes = "\n\n", .lines = {"", ""}},
                    Case{.name = "CrLf", .bytes = "a\r\nb\r\n\r\n", .lines = {"a", "b", ""}},
                    Case{.name = "OnlyOneCrDropped", .bytes = "a\r\r\n", .lines = {"a\r"}},
                    Case{.name = "CrInsideKept", .bytes = "a\rb\n", .lines = {"a\rb"}},
                    Case{.name = "CrAtTheEndWithoutLf", .bytes = "a\nb\r", .lines = {"a", "b"}},
                    Case{.name = "LoneCrAtTheEnd", .bytes = "a\n\r", .lines = {"a", ""}},
                    Case{.name = "NulBytes",
                         .bytes = std::string("\0\n\0", 3),
                         .lines = {std::string(1, '\0'), std::string(1, '\0')}}),
    testing_support::CaseName<Case>);

TEST(LineReaderFailureTest, BytesBeforeAFailedReadFormALastLine) {
  for (const Source source : kBothSources) {
    ScriptedReader file("ab\ncd\r", 2);
    file.FailAt(std::string::npos, EIO);
    cmd::LineReader reader(file.Source(), source);
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(reader.ReadFailure(), cmd::Reason{cmd::Error{EIO}});
    EXPECT_EQ(file.CallsAfterEnd(), 0);
  }
}

TEST(LineReaderFailureTest, FailureRightAfterALineGivesNoEmptyLine) {
  for (const Source source : kBothSources) {
    ScriptedReader file("ab\n");
    file.FailAt(std::string::npos, EISDIR);
    cmd::LineReader reader(file.Source(), source);
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(reader.ReadFailure(), cmd::Reason{cmd::Error{EISDIR}});
  }
}

// Whoever holds output for the lines is called before every read, every way a read is made, and
// no longer once the call is taken back.
TEST(LineReaderBeforeReadTest, CalledBeforeEveryReadUntilTakenBack) {
  for (const Source source : kBothSources) {
    ScriptedReader file(std::string(100, 'x') + "\nab\ncd", 3);
    int calls = 0;
    int reads = 0;
    cmd::LineReader reader(
        [&reads, readSome = file.Source()](char* buffer, std::size_t size) {
          ++reads;
          return readSome(buffer, size);
        },
        source);
    reader.BeforeEachRead([&calls, &reads] {
      ++calls;
      EXPECT_EQ(calls, reads + 1) << "a read came without the call before it";
    });
    EXPECT_EQ(reader.Next(), std::string(100, 'x'));
    EXPECT_EQ(calls, reads);
    EXPECT_GT(reads, 30);
    reader.BeforeEachRead({});
    const int readsBefore = reads;
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_GT(reads, readsBefore);
    EXPECT_EQ(calls, readsBefore);
  }
}

// Lines of every length up to a few pages, so that the unfinished line at the end of each
// buffer-full starts at every place within a page.
std::string LinesOfGrowingLength(std::size_t count) {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) text.append(k % 9000, 'x').append("\n");
  return text;
}

TEST(LineReaderReadSizeTest, RegularFileReadsLandInStepWithTheFilesPages) {
  const std::string text = LinesOfGrowingLength(3000);
  ScriptedReader file(text);
  cmd::LineReader reader(file.Source(), Source::RegularFile);
  EXPECT_EQ(ReadAll(reader).size(), 3000u);
  ASSERT_GT(file.Reads().size(), 20u);
  EXPECT_EQ(file.Reads().front().size, cmd::LineReader::kCapacity);
  for (const Read& read : file.Reads()) {
    EXPECT_EQ(read.position, read.offset % kPageSize) << "read at " << read.offset;
    // All that is left of the buffer after the unfinished line, which starts in its first page.
    EXPECT_EQ((cmd::LineReader::kCapacity - read.size) % kPageSize, read.offset % kPageSize);
    EXPECT_GT(read.size, cmd::LineReader::kCapacity - 2 * kPageSize - 9000)
        << "read at " << read.offset;
  }
}

TEST(LineReaderReadSizeTest, RegularFileLineTooLongToKeepInStepIsReadPlainly) {
  // The second line starts 3,000 bytes into a page and runs to 65,000 bytes: kept in step it
  // would not fit, so it moves to the buffer's start and the read after it is a plain one.
  const std::string text = std::string(2999, 'a') + "\n" + std::string(65000, 'b') + "\nc\n";
  ScriptedReader file(text, 30000);
  cmd::LineReader reader(file.Source(), Source::RegularFile);
  EXPECT_EQ(ReadAll(reader),
            (std::vector<std::string>{std::string(2999, 'a'), std::string(65000, 'b'), "c"}));
  ASSERT_EQ(file.Reads().size(), 5u);
  EXPECT_EQ(file.Reads()[2].offset, 60000u);
  EXPECT_EQ(file.Reads()[2].position, 60000u % kPageSize);
  // 62,536 bytes of the long line pending at 3,000 fill the buffer: they move to 0.
  EXPECT_EQ(file.Reads()[3].offset, 65536u);
  EXPECT_EQ(file.Reads()[3].position, 62536u % kPageSize);
  EXPECT_EQ(file.Reads()[3].size, 3000u);
  // After the long line, in step again.
  EXPECT_EQ(file.Reads()[4].position, file.Reads()[4].offset % kPageSize);
}

// A stream is read 4,096 bytes after the pending ones, however long the line they start: a long
// line ends neither in reads that grow past that nor in reads of a few bytes after it.
TEST(LineReaderReadSizeTest, StreamReadsAsk4096AfterThePendingBytes) {
  ScriptedReader file(std::string(65535, 'x') + "\n");
  cmd::LineReader reader(file.Source(), Source::Stream);
  EXPECT_EQ(ReadAll(reader), std::vector<std::string>{std::string(65535, 'x')});
  // Sixteen reads fill the buffer with the line, and one more finds the end.
  EXPECT_EQ(file.Reads().size(), 17u);
  for (const Read& read : file.Reads()) EXPECT_EQ(read.size, 4096u) << "read at " << read.offset;
}

TEST(LineReaderReadSizeTest, StreamReadsOnlyTheRestOfTheBufferNearItsEnd) {
  // Pieces of 3,000 bytes bring 63,000 of the line in 21 reads; the 22nd asks for the 2,536 left.
  ScriptedReader file(std::string(65000, 'x') + "\n", 3000);
  cmd::LineReader reader(file.Source(), Source::Stream);
  EXPECT_EQ(ReadAll(reader), std::vector<std::string>{std::string(65000, 'x')});
  ASSERT_GE(file.Reads().size(), 22u);
  for (std::size_t k = 0; k < 21; ++k) EXPECT_EQ(file.Reads()[k].size, 4096u) << "read " << k;
  EXPECT_EQ(file.Reads()[21].size, cmd::LineReader::kCapacity - std::size_t{21} * 3000);
}

TEST(LineReaderReadSizeTest, StreamOfShortLinesAfterALongLineAsks4096AtEachRead) {
  std::string text = std::string(10000, 'x') + "\n";
  for (int k = 0; k < 1000; ++k) text += "field int `tag`\n";
  // However the writer's pieces fall, a read asks for 4,096 bytes after the unfinished line.
  for (const std::size_t piece : {std::size_t{4096}, std::size_t{1000}, std::size_t{17}}) {
    ScriptedReader file(text, piece);
    cmd::LineReader reader(file.Source(), Source::Stream);
    EXPECT_EQ(ReadAll(reader).size(), 1001u);
    for (const Read& read : file.Reads()) {
      EXPECT_EQ(read.size, 4096u) << "pieces of " << piece << ", read at " << read.offset;
    }
  }
}

TEST(LineReaderReadSizeTest, StreamOfShortLinesNeverAsksForMoreThan4096) {
  std::string text;
  for (int k = 0; k < 10000; ++k) text += "field int `tag`\n";
  ScriptedReader file(text);
  cmd::LineReader reader(file.Source(), Source::Stream);
  EXPECT_EQ(ReadAll(reader).size(), 10000u);
  for (const Read& read : file.Reads()) EXPECT_LE(read.size, 4096u);
}

// Whole pending lines passed over are not given again; more is read only after the last LF.
// Each call reads once, whether or not an LF comes, and a read after the end is never asked.
TEST(LineReaderPassOverTest, PassesOverPendingLinesAndReadsMore) {
  for (const Source source : kBothSources) {
    ScriptedReader file("a\nb\nc\nlong line\nlast", 4);
    cmd::LineReader reader(file.Source(), source);
    ASSERT_EQ(reader.Next(), "a");
    EXPECT_EQ(reader.Pending(), "b\n");
    reader.PassOver(2);
    EXPECT_EQ(reader.Pending(), "");
    ASSERT_TRUE(reader.ReadMore());
    EXPECT_EQ(reader.Pending(), "c\nlo");
    reader.PassOver(2);
    ASSERT_TRUE(reader.ReadMore());
    EXPECT_EQ(reader.Pending(), "long l");
    ASSERT_TRUE(reader.ReadMore());
    EXPECT_EQ(reader.Pending(), "long line\n");
    reader.PassOver(10);
    ASSERT_TRUE(reader.ReadMore());
    EXPECT_EQ(reader.Pending(), "last");
    EXPECT_FALSE(reader.ReadMore());
    EXPECT_EQ(file.CallsAfterEnd(), 0);
    EXPECT_EQ(reader.Pending(), "last");
    EXPECT_EQ(reader.Next(), "last");
    EXPECT_EQ(reader.Next(), std::nullopt);
    EXPECT_FALSE(reader.ReadMore());
  }
}

// A line at or over the limit, starting at the given offset in the file, and what comes of it.
struct LimitCase {
  const char* name;
  std::size_t length;  // the line's bytes ahead of its LF, CR included
  std::string ending;  // "\n", "\r\n", "\r" or "" for a last line
  bool tooLong;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class LineLimitTest : public testing::TestWithParam<LimitCase> {};

// The line starts at every place within the first pages and at places across the buffer, so
// that it meets the buffer's end, a move to the buffer's start and a plain read after it.
TEST_P(LineLimitTest, LineAndLfMustFitIn65536BytesWhereverTheLineStarts) {
  const LimitCase& c = GetParam();
  std::vector<std::size_t> starts;
  for (std::size_t start = 0; start < kPageSize + 64; start += 31) starts.push_back(start);
  for (std::size_t start = kPageSize + 64; start < 2 * cmd::LineReader::kCapacity; start += 2039) {
    starts.push_back(start);
  }
  // Bytes ahead of the LF, or of the end, count a CR: the line given is the rest.
  const bool withCr = !c.ending.empty() && c.ending.front() == '\r';
  const std::string longLine(c.length - (withCr ? 1 : 0), 'L');
  for (const Source source : kBothSources) {
    for (const std::size_t start : starts) {
      // Lines of 100 bytes and one shorter one put the long line at start; one line after.
      std::string text;
      std::vector<std::string> expected;
      for (std::size_t k = 0; k < start / 100; ++k) expected.emplace_back(99, 'a');
      if (start % 100 != 0) expected.emplace_back(start % 100 - 1, 'b');
      for (const std::string& line : expected) text.append(line).append("\n");
      const bool lineAfter = c.ending.ends_with('\n');
      text.append(longLine).append(c.ending).append(lineAfter ? "z\n" : "");
      ScriptedReader file(text, 40000);
      cmd::LineReader reader(file.Source(), source);
      if (!c.tooLong) expected.push_back(longLine);
      if (!c.tooLong && lineAfter) expected.emplace_back("z");
      const std::vector<std::string> lines = ReadAll(reader);
      ASSERT_TRUE(lines == expected) << "line at " << start << ": " << lines.size() << " lines";
      if (c.tooLong) {
        ASSERT_EQ(reader.ReadFailure(), cmd::Reason{cmd::LineTooLong{}}) << "line at " << start;
      } else {
        ASSERT_FALSE(reader.ReadFailure().has_value()) << "line at " << start;
      }
      ASSERT_EQ(file.CallsAfterEnd(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineLimitTest,
    testing::Values(
        LimitCase{.name = "Longest", .length = 65535, .ending = "\n", .tooLong = false},
        LimitCase{.name = "LongestWithCr", .length = 65535, .ending = "\r\n", .tooLong = false},
        LimitCase{.name = "LongestLastWithoutLf", .length = 65535, .ending = "", .tooLong = false},
        LimitCase{.name = "LongestLastWithCrWithoutLf",
                  .length = 65535,
                  .ending = "\r",
                  .tooLong = false},
        LimitCase{.name = "OneOver", .length = 65536, .ending = "\n", .tooLong = true},
        LimitCase{
            .name = "CrCountsTowardTheLimit", .length = 65536, .ending = "\r\n", .tooLong = true},
        LimitCase{.name = "OneOverLastWithoutLf", .length = 65536, .ending = "", .tooLong = true}),
    testing_support::CaseName<LimitCase>);

}  // namespace
