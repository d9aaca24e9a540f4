// Lines at and over the 65,535-byte limit, inside the struct, at its end and after it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "tests/case_name.hpp"
#include "tests/run_tool.hpp"

namespace {

using testing_support::kLineTooLong;
using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::ReportLine;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;

// A field line of exactly length bytes ahead of its line end: "\tA int `" then padding and "`".
std::string FieldLine(std::size_t length) {
  // The head takes 8 bytes and the closing backtick 1, so length must be at least 9, or the
  // unsigned subtraction wraps round. FieldLine(65535) holds 65526 x's.
  const std::string head = "\tA int `";
  return head + std::string(length - head.size() - 1, 'x') + "`";
}

// The tag word of FieldLine(length).
std::string TagOf(std::size_t length) {
  // The tab, the name, the type and their two spaces take 7 bytes ahead of the tag, so
  // FieldLine(65535) carries a tag of 65528 bytes, both backticks counted.
  std::string tag(length - 7, 'x');
  tag.front() = tag.back() = '`';
  return tag;
}

struct LimitCase {
  const char* name;
  std::string file;
  // Lines whose numbers the tool prints, from the file's first line through the struct's closing
  // brace. Neither the line read after that brace nor a line over the limit is counted.
  int echoed;
  // What is listed even where the reading fails: the fields complete by then, or "[]" where there
  // are none.
  std::string listing;
  bool tooLong;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace.
// Printing the name alone keeps file contents of 64 KiB and more out of failure messages.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// Each case is read both ways a file can be read: in step with a regular file's pages, and a
// little at a time from a stream.
struct SourceCase {
  const char* name;
  bool fifo;
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

// The parameter is a tuple because testing::Combine yields one, its elements in the order of the
// generators given to it.
class LineLimitEndToEndTest : public testing::TestWithParam<std::tuple<LimitCase, SourceCase>> {};

TEST_P(LineLimitEndToEndTest, LongestLineFitsAndLongerEndsTheReading) {
  const auto& [c, source] = GetParam();
  TempDir dir;
  const std::string file = dir.Write("long.txt", c.file);
  // Declared outside the branch so that the writer outlives the run, and after dir so that it is
  // destroyed before the directory is.
  std::optional<testing_support::FifoWriter> writer;
  std::string path = file;
  // The assignment inside the argument makes path name the FIFO, so the question put to the tool
  // and the expected report below both use it, while file still names the regular file with the
  // contents.
  if (source.fifo) writer.emplace(path = dir.Path() + "/fifo", file);
  const RunResult result = RunTool("T " + path + "\n");
  // Standard output is expected to be the same whether or not a line is too long: numbers and
  // listing come out before the failure is told.
  const std::string out = std::string(kPrompt) + LineNumbers(c.echoed) + c.listing + "\n";
  if (c.tooLong) {
    // The failure is reported as one of "read", not "open", since the file opens and only a later
    // line breaks the limit.
    testing_support::ExpectReport(result, out, ReportLine("read", path, kLineTooLong));
  } else {
    testing_support::ExpectSuccess(result, out);
  }
}

// Counts as one echoed line wherever it is read: OneOverLastWithoutLf echoes 1 for it alone.
const std::string kOpen = "type T struct {\n";

// Ten files by two sources make 20 tests. The CR counts towards the limit and the LF does not:
// 65534 bytes and a CR fit, 65535 and a CR do not. The line after the closing brace is read but
// dropped, so its length still matters, while the 200000 bytes after a short dropped line do not.
// The parentheses round the name generator keep the comma between its template arguments from
// splitting the macro's arguments.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineLimitEndToEndTest,
    testing::Combine(
        testing::Values(LimitCase{.name = "LongestInTheMiddle",
                                  .file = kOpen + FieldLine(65535) + "\n}\nB int\n",
                                  .echoed = 3,
                                  .listing = "[{A int [" + TagOf(65535) + "]}]",
                                  .tooLong = false},
                        LimitCase{.name = "LongestWithCrInTheMiddle",
                                  .file = kOpen + FieldLine(65534) + "\r\n}\r\nB\r\n",
                                  .echoed = 3,
                                  .listing = "[{A int [" + TagOf(65534) + "]}]",
                                  .tooLong = false},
                        LimitCase{.name = "OneOverInTheMiddle",
                                  .file = kOpen + "\tZ int\n" + FieldLine(65536) + "\n}\n",
                                  .echoed = 2,
                                  .listing = "[{Z int []}]",
                                  .tooLong = true},
                        LimitCase{.name = "CrPushesItOver",
                                  .file = kOpen + "\tZ int\n" + FieldLine(65535) + "\r\n}\n",
                                  .echoed = 2,
                                  .listing = "[{Z int []}]",
                                  .tooLong = true},
                        LimitCase{.name = "LongestLastWithoutLf",
                                  .file = kOpen + FieldLine(65535),
                                  .echoed = 2,
                                  .listing = "[{A int [" + TagOf(65535) + "]}]",
                                  .tooLong = false},
                        LimitCase{.name = "LongestLastWithCrWithoutLf",
                                  .file = kOpen + FieldLine(65534) + "\r",
                                  .echoed = 2,
                                  .listing = "[{A int [" + TagOf(65534) + "]}]",
                                  .tooLong = false},
                        LimitCase{.name = "OneOverLastWithoutLf",
                                  .file = kOpen + FieldLine(65536),
                                  .echoed = 1,
                                  .listing = "[]",
                                  .tooLong = true},
                        LimitCase{.name = "OneOverAsTheDroppedLine",
                                  .file = kOpen + "\tA int\n}\n" + std::string(65536, 'y') + "\n",
                                  .echoed = 3,
                                  .listing = "[{A int []}]",
                                  .tooLong = true},
                        LimitCase{
                            .name = "OverTheLimitAfterTheDroppedLineIsNeverRead",
                            .file = kOpen + "\tA int\n}\nB int\n" + std::string(200000, 'y') + "\n",
                            .echoed = 3,
                            .listing = "[{A int []}]",
                            .tooLong = false},
                        LimitCase{.name = "OneOverBeforeTheStruct",
                                  .file = std::string(65536, 'y') + "\n" + kOpen + "}\n",
                                  .echoed = 0,
                                  .listing = "[]",
                                  .tooLong = true}),
        testing::Values(SourceCase{.name = "FromARegularFile", .fifo = false},
                        SourceCase{.name = "FromAFifo", .fifo = true})),
    (testing_support::CombinedCaseName<LimitCase, SourceCase>));

}  // namespace
