// The tool under valgrind's memcheck, on the success path and on each kind of failure.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/needs.hpp"
#include "tests/run_tool.hpp"

namespace {

using testing_support::kLineTooLong;
using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::ReportLine;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;

// Must differ from every status the tool itself ends with, such as the 2 expected below, so that a
// memcheck finding can't pass for the tool's own result.
constexpr int kMemcheckError = 99;

// Without --error-exitcode valgrind would pass on the tool's own status despite errors. Full leak
// checking makes leaks count as errors, here only blocks that are definitely lost, not those still
// reachable at exit. With --quiet, standard error holds nothing of valgrind's unless it has
// something to report.
RunResult UnderMemcheck(const std::string& answers) {
  RunOptions options;
  options.argv = {"valgrind",
                  "--quiet",
                  "--error-exitcode=" + std::to_string(kMemcheckError),
                  "--leak-check=full",
                  "--errors-for-leak-kinds=definite",
                  testing_support::ToolPath()};
  return RunTool(answers, options);
}

using MemcheckTest = testing_support::Needing<testing::Test, testing_support::Need::Native,
                                              testing_support::Need::Valgrind>;

TEST_F(MemcheckTest, ListingRunsClean) {
  TempDir dir;
  // Seven lines, of which six are echoed, as "next" is only read and dropped. The spaces inside
  // the tag survive, B has no type and so leaves two spaces in the listing, and the comment line
  // gives no field.
  const std::string path =
      dir.Write("t.txt", "x\r\ntype T struct {\n\tA  int `a  b` // c\n\tB\n\t// d\n}\nnext\n");
  const RunResult result = UnderMemcheck("T " + path + "\n");
  testing_support::ExpectSuccess(
      result, std::string(kPrompt) + LineNumbers(6) + "[{A int [`a  b` // c]} {B  []}]\n");
}

TEST_F(MemcheckTest, OpenFailureRunsClean) {
  TempDir dir;
  const RunResult result = UnderMemcheck("T " + dir.Path() + "/missing\n");
  EXPECT_EQ(result.FirstErrorLine(),
            ReportLine("open", dir.Path() + "/missing", "no such file or directory"));
  // Valgrind starts its messages with "==" and the process number, so finding none means that it
  // reported nothing.
  EXPECT_EQ(result.err.find("=="), std::string::npos) << result.err;
  EXPECT_EQ(result.exitStatus, 2);
}

TEST_F(MemcheckTest, ReadFailuresRunClean) {
  TempDir dir;
  // 70000 bytes, past the limit of 65535, after a field that was already read.
  const std::string longLine =
      dir.Write("long.txt", "type T struct {\n\tA int\n" + std::string(70000, 'x') + "\n}\n");
  struct ReadFailure {
    std::string path;
    std::string_view reason;
  };
  // A directory can be opened for reading but not read, so both cases get past the open and fail
  // in the read.
  for (const ReadFailure& c : {ReadFailure{.path = dir.Path(), .reason = "is a directory"},
                               ReadFailure{.path = longLine, .reason = kLineTooLong}}) {
    const RunResult result = UnderMemcheck("T " + c.path + "\n");
    EXPECT_EQ(result.FirstErrorLine(), ReportLine("read", c.path, c.reason));
    EXPECT_EQ(result.err.find("=="), std::string::npos) << result.err;
    EXPECT_EQ(result.exitStatus, 2);
  }
}

}  // namespace
