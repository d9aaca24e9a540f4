// Lines at and over the 65,535-byte limit, inside the struct, at its end and after it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "cmd/line_reader.hpp"
#include "tests/run_tool.hpp"

namespace {

using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;

// A field line of exactly length bytes ahead of its line end: "\tA int `" then padding and "`".
std::string FieldLine(std::size_t length) {
  const std::string head = "\tA int `";
  return head + std::string(length - head.size() - 1, 'x') + "`";
}

// The tag word of FieldLine(length).
std::string TagOf(std::size_t length) {
  std::string tag(length - 7, 'x');
  tag.front() = tag.back() = '`';
  return tag;
}

struct LimitCase {
  const char* name;
  std::string file;
  int echoed;
  std::string listing;
  bool tooLong;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// Each case is read both ways a file can be read: in step with a regular file's pages, and a
// little at a time from a stream.
enum class Source { RegularFile, Fifo };

void PrintTo(Source source, std::ostream* os) {
  *os << (source == Source::Fifo ? "a FIFO" : "a regular file");
}

class LineLimitEndToEndTest : public testing::TestWithParam<std::tuple<LimitCase, Source>> {};

TEST_P(LineLimitEndToEndTest, LongestLineFitsAndLongerEndsTheReading) {
  const auto& [c, source] = GetParam();
  TempDir dir;
  const std::string file = dir.Write("long.txt", c.file);
  std::optional<testing_support::FifoWriter> writer;
  std::string path = file;
  if (source == Source::Fifo) writer.emplace(path = dir.Path() + "/fifo", file);
  const RunResult result = RunTool("T " + path + "\n");
  EXPECT_EQ(result.out, std::string(kPrompt) + LineNumbers(c.echoed) + c.listing + "\n");
  if (c.tooLong) {
    EXPECT_EQ(result.FirstErrorLine(),
              "panic: read " + path + ": " + std::string(cmd::kLineTooLong));
    EXPECT_EQ(result.exitStatus, 2);
  } else {
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
  }
}

const std::string kOpen = "type T struct {\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, LineLimitEndToEndTest,
    testing::Combine(
        testing::Values(
            LimitCase{"LongestInTheMiddle", kOpen + FieldLine(65535) + "\n}\nB int\n", 3,
                      "[{A int [" + TagOf(65535) + "]}]", false},
            LimitCase{"LongestWithCrInTheMiddle", kOpen + FieldLine(65534) + "\r\n}\r\nB\r\n", 3,
                      "[{A int [" + TagOf(65534) + "]}]", false},
            LimitCase{"OneOverInTheMiddle", kOpen + "\tZ int\n" + FieldLine(65536) + "\n}\n", 2,
                      "[{Z int []}]", true},
            LimitCase{"CrPushesItOver", kOpen + "\tZ int\n" + FieldLine(65535) + "\r\n}\n", 2,
                      "[{Z int []}]", true},
            LimitCase{"LongestLastWithoutLf", kOpen + FieldLine(65535), 2,
                      "[{A int [" + TagOf(65535) + "]}]", false},
            LimitCase{"LongestLastWithCrWithoutLf", kOpen + FieldLine(65534) + "\r", 2,
                      "[{A int [" + TagOf(65534) + "]}]", false},
            LimitCase{"OneOverLastWithoutLf", kOpen + FieldLine(65536), 1, "[]", true},
            LimitCase{"OneOverAsTheDroppedLine",
                      kOpen + "\tA int\n}\n" + std::string(65536, 'y') + "\n", 3, "[{A int []}]",
                      true},
            LimitCase{"OverTheLimitAfterTheDroppedLineIsNeverRead",
                      kOpen + "\tA int\n}\nB int\n" + std::string(200000, 'y') + "\n", 3,
                      "[{A int []}]", false},
            LimitCase{"OneOverBeforeTheStruct", std::string(65536, 'y') + "\n" + kOpen + "}\n", 0,
                      "[]", true}),
        testing::Values(Source::RegularFile, Source::Fifo)),
    [](const testing::TestParamInfo<std::tuple<LimitCase, Source>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Source::Fifo ? "FromAFifo" : "FromARegularFile");
    });

}  // namespace
