// Failure reports: "panic: ", the failure's text, a blank line and a trace; exit status 2.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/run_tool.hpp"

namespace {

using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;

struct FailureCase {
  const char* name;
  // Makes what the case needs in the folder and gives the path to answer with.
  std::function<std::string(const TempDir&)> arrange;
  // What follows the prompt on standard output.
  std::string listing;
  std::string verb;
  std::string description;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, ReportsTheFailureWithItsPath) {
  const FailureCase& c = GetParam();
  TempDir dir;
  const std::string path = c.arrange(dir);
  const RunResult result = RunTool("T " + path + "\n");
  EXPECT_EQ(result.out, std::string(kPrompt) + c.listing);
  EXPECT_EQ(result.FirstErrorLine(), "panic: " + c.verb + " " + path + ": " + c.description);
  EXPECT_EQ(result.exitStatus, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    testing::Values(
        FailureCase{"MissingFile", [](const TempDir& d) { return d.Path() + "/missing.txt"; }, "",
                    "open", "no such file or directory"},
        FailureCase{"Directory", [](const TempDir& d) { return d.Path(); }, "[]\n", "read",
                    "is a directory"},
        FailureCase{"PathThroughAFile",
                    [](const TempDir& d) { return d.Write("file.txt", "x\n") + "/inner.txt"; }, "",
                    "open", "not a directory"},
        FailureCase{"NameTooLong",
                    [](const TempDir& d) { return d.Path() + "/" + std::string(300, 'n'); }, "",
                    "open", "file name too long"},
        FailureCase{"SymbolicLinkLoop",
                    [](const TempDir& d) {
                      std::string a = d.Path() + "/a";
                      const std::string b = d.Path() + "/b";
                      EXPECT_EQ(symlink(a.c_str(), b.c_str()), 0);
                      EXPECT_EQ(symlink(b.c_str(), a.c_str()), 0);
                      return a;
                    },
                    "", "open", "too many levels of symbolic links"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(FailureTest, NulInThePathIsAnInvalidArgument) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {}\n");
  const std::string withNul = path + std::string(1, '\0') + "x";
  const RunResult result = RunTool("T " + withNul + "\n");
  EXPECT_EQ(result.out, kPrompt);
  EXPECT_EQ(result.FirstErrorLine(), "panic: open " + withNul + ": invalid argument");
  EXPECT_EQ(result.exitStatus, 2);
}

TEST(FailureTest, OneAnswerLeavesThePathEmpty) {
  const RunResult result = RunTool("User\n");
  EXPECT_EQ(result.out, kPrompt);
  EXPECT_EQ(result.FirstErrorLine(), "panic: open : no such file or directory");
  EXPECT_EQ(result.exitStatus, 2);
}

TEST(FailureTest, NoDescriptorLeftToOpenWith) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {}\n");
  // The limit is lowered once the tool waits for its answers: the loader needs descriptors too.
  testing_support::ToolProcess tool;
  ASSERT_TRUE(tool.WaitForOutput(kPrompt, 10000));
  const rlimit three = {3, 3};
  ASSERT_EQ(prlimit(tool.Pid(), RLIMIT_NOFILE, &three, nullptr), 0);
  tool.Send("T " + path + "\n");
  const RunResult result = tool.Finish();
  EXPECT_EQ(result.out, kPrompt);
  EXPECT_EQ(result.FirstErrorLine(), "panic: open " + path + ": too many open files");
  EXPECT_EQ(result.exitStatus, 2);
}

TEST(FailureTest, UnreadableFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  const std::string path = dir.Write("secret.txt", "type T struct {}\n");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  const RunResult result = RunTool("T " + path + "\n");
  EXPECT_EQ(result.FirstErrorLine(), "panic: open " + path + ": permission denied");
  EXPECT_EQ(result.exitStatus, 2);
}

TEST(FailureTest, ReportEndsWithATraceOfTheActiveCalls) {
  TempDir dir;
  const RunResult result = RunTool("T " + dir.Path() + "/missing\n");
  const std::string head = "panic: open " + dir.Path() + "/missing: no such file or directory\n\n";
  ASSERT_EQ(result.err.substr(0, head.size()), head);
  const std::string trace = result.err.substr(head.size());
  EXPECT_EQ(trace.substr(0, 19), "#0 cmd::Panic(std::") << trace;
  EXPECT_NE(trace.find("\n#1 main "), std::string::npos) << trace;
  EXPECT_EQ(trace.back(), '\n');
}

}  // namespace
