// Failure reports: "panic: ", the failure's text, a blank line and a trace; exit status 2.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/case_name.hpp"
#include "tests/run_tool.hpp"

namespace {

using testing_support::kPatienceMs;
using testing_support::kPrompt;
using testing_support::kReportStart;
using testing_support::ReportLine;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;
using testing_support::ToolProcess;

// The user that owns nothing here, for a file only its owner may read.
constexpr const char* kNobody = "65534";

struct FailureCase {
  const char* name;
  // Makes what the case needs in the folder and gives the path to answer with.
  std::function<std::string(const TempDir&)> arrange;
  // What the file at that path is set to; the tool then runs as a user other than its owner.
  std::optional<mode_t> fileMode = {};
  // The tool's limit on open descriptors, set once it waits for its answers: the loader needs
  // descriptors too.
  std::optional<rlim_t> openFilesLimit = {};
  // Standard input for the path; empty: "T" and the path.
  std::function<std::string(const std::string&)> answers = {};
  // Standard input opened on the folder itself, which cannot be read, rather than a pipe.
  bool standardInputIsTheFolder = false;
  // What follows the prompt on standard output.
  std::string listing = {};
  // The report's text; the path answered stands where it holds PATH.
  std::string report;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

RunOptions OptionsFor(const FailureCase& c, const TempDir& dir, const std::string& path) {
  RunOptions options;
  if (c.standardInputIsTheFolder) options.stdinPath = dir.Path();
  if (c.fileMode) {
    EXPECT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    EXPECT_EQ(chmod(path.c_str(), *c.fileMode), 0);
    // Root may read any file: the tool runs as another user, as it would for anyone else.
    if (geteuid() == 0) {
      options.argv = {"setpriv",
                      std::string("--reuid=") + kNobody,
                      std::string("--regid=") + kNobody,
                      "--clear-groups",
                      "--",
                      testing_support::ToolPath()};
    }
  }
  return options;
}

std::string WithPath(std::string text, const std::string& path) {
  const std::size_t at = text.find("PATH");
  if (at != std::string::npos) text.replace(at, 4, path);
  return text;
}

class FailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, ReportsTheFailureWithItsPath) {
  const FailureCase& c = GetParam();
  TempDir dir;
  const std::string path = c.arrange(dir);
  ToolProcess tool(OptionsFor(c, dir, path));
  ASSERT_TRUE(tool.WaitForOutput(kPrompt, kPatienceMs));
  if (c.openFilesLimit) {
    const rlimit limit = {*c.openFilesLimit, *c.openFilesLimit};
    ASSERT_EQ(prlimit(tool.Pid(), RLIMIT_NOFILE, &limit, nullptr), 0);
  }
  tool.Send(c.answers ? c.answers(path) : "T " + path + "\n");
  const RunResult result = tool.Finish();
  EXPECT_EQ(result.out, std::string(kPrompt) + c.listing);
  EXPECT_EQ(result.FirstErrorLine(), std::string(kReportStart) + WithPath(c.report, path));
  EXPECT_EQ(result.exitStatus, 2);
}

std::string Missing(const TempDir& d) { return d.Path() + "/missing.txt"; }
std::string SmallStruct(const TempDir& d) { return d.Write("t.txt", "type T struct {}\n"); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    testing::Values(
        FailureCase{.name = "MissingFile",
                    .arrange = Missing,
                    .report = "open PATH: no such file or directory"},
        FailureCase{.name = "Directory",
                    .arrange = [](const TempDir& d) { return d.Path(); },
                    .listing = "[]\n",
                    .report = "read PATH: is a directory"},
        FailureCase{
            .name = "PathThroughAFile",
            .arrange = [](const TempDir& d) { return d.Write("file.txt", "x\n") + "/inner.txt"; },
            .report = "open PATH: not a directory"},
        FailureCase{
            .name = "NameTooLong",
            .arrange = [](const TempDir& d) { return d.Path() + "/" + std::string(300, 'n'); },
            .report = "open PATH: file name too long"},
        FailureCase{.name = "SymbolicLinkLoop",
                    .arrange =
                        [](const TempDir& d) {
                          std::string a = d.Path() + "/a";
                          const std::string b = d.Path() + "/b";
                          EXPECT_EQ(symlink(a.c_str(), b.c_str()), 0);
                          EXPECT_EQ(symlink(b.c_str(), a.c_str()), 0);
                          return a;
                        },
                    .report = "open PATH: too many levels of symbolic links"},
        FailureCase{
            .name = "NulInThePathIsAnInvalidArgument",
            .arrange = [](const TempDir& d) { return SmallStruct(d) + std::string(1, '\0') + "x"; },
            .report = "open PATH: invalid argument"},
        FailureCase{.name = "OneAnswerLeavesThePathEmpty",
                    .arrange = Missing,
                    .answers = [](const std::string&) { return "User\n"; },
                    .report = "open : no such file or directory"},
        FailureCase{.name = "NoDescriptorLeftToOpenWith",
                    .arrange = SmallStruct,
                    .openFilesLimit = 3,
                    .report = "open PATH: too many open files"},
        FailureCase{.name = "UnreadableFile",
                    .arrange = SmallStruct,
                    .fileMode = 0,
                    .report = "open PATH: permission denied"},
        // No answer can be read, so no file is opened.
        FailureCase{.name = "StandardInputIsADirectory",
                    .arrange = SmallStruct,
                    .standardInputIsTheFolder = true,
                    .report = "read /dev/stdin: is a directory"}),
    testing_support::CaseName<FailureCase>);

TEST(FailureReportTest, EndsWithATraceOfTheActiveCalls) {
  TempDir dir;
  const RunResult result = RunTool("T " + dir.Path() + "/missing\n");
  const std::string head =
      ReportLine("open", dir.Path() + "/missing", "no such file or directory") + "\n\n";
  ASSERT_EQ(result.err.substr(0, head.size()), head);
  const std::string trace = result.err.substr(head.size());
  EXPECT_EQ(trace.substr(0, 14), "#0 cmd::Panic(") << trace;
  EXPECT_NE(trace.find("\n#1 main "), std::string::npos) << trace;
  EXPECT_EQ(trace.back(), '\n');
}

// The report is still made when no allocation succeeds: the frames then come in the system's
// own form, which needs no memory.
TEST(FailureReportTest, IsWrittenWhenNoMemoryCanBeHad) {
  RunOptions options;
  options.argv = {STRUCTFIELDS_PANIC_WITHOUT_HEAP};
  const RunResult result = RunTool("", options);
  // What the output held goes out first.
  EXPECT_EQ(result.out, "held before the failure\n");
  const std::string head = testing_support::OutOfMemoryLine() + "\n\n";
  ASSERT_EQ(result.err.substr(0, head.size()), head) << result.err;
  const std::string trace = result.err.substr(head.size());
  EXPECT_NE(trace.find("Panic"), std::string::npos) << trace;
  EXPECT_NE(trace.find("main"), std::string::npos) << trace;
  EXPECT_EQ(trace.back(), '\n');
  EXPECT_EQ(result.exitStatus, 2);
}

}  // namespace
