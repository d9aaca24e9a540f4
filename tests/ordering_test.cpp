// Output is held only while the tool computes: whatever it has written is out before it waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/case_name.hpp"
#include "tests/run_tool.hpp"

namespace {

using testing_support::kPatienceMs;
using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::ToolProcess;

TEST(OrderingTest, PromptIsOutBeforeTheAnswersAreGiven) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  ToolProcess tool;
  ASSERT_TRUE(tool.WaitForOutput(kPrompt, kPatienceMs));
  EXPECT_EQ(tool.Out(), kPrompt);
  tool.Send("T " + path + "\n");
  const RunResult result = tool.Finish();
  testing_support::ExpectSuccess(result, std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
}

TEST(OrderingTest, EachLineNumberIsOutBeforeTheNextLineIsWritten) {
  TempDir dir;
  const std::string fifo = dir.Path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ToolProcess tool;
  tool.Send("T " + fifo + "\n");
  // Opening blocks until the tool opens the other end.
  const int writer = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  const std::vector<std::string> lines = {"// before\n", "\n", "type T struct {\n", "\tA int\n",
                                          "}\n"};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ASSERT_EQ(write(writer, lines[k].data(), lines[k].size()),
              static_cast<ssize_t>(lines[k].size()));
    ASSERT_TRUE(tool.WaitForOutput(std::string(kPrompt) + LineNumbers(static_cast<int>(k) + 1),
                                   kPatienceMs))
        << "line " << k + 1 << "; out so far: " << tool.Out();
  }
  // The line after the struct ends the scan: the listing comes without waiting for the end.
  ASSERT_EQ(write(writer, "next\n", 5), 5);
  EXPECT_TRUE(tool.WaitForOutput("[{A int []}]\n", kPatienceMs)) << tool.Out();
  close(writer);
  const RunResult result = tool.Finish();
  testing_support::ExpectSuccess(result, std::string(kPrompt) + LineNumbers(5) + "[{A int []}]\n");
}

// How the parent left SIGPIPE for the tool.
struct ParentCase {
  const char* name;
  bool sigpipeIgnored;
  bool sigpipeBlocked;
};

void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }

class ClosedPipeTest : public testing::TestWithParam<ParentCase> {};

// The input never ends: only the signal can end the tool.
TEST_P(ClosedPipeTest, ClosedStandardOutputEndsTheToolBySigpipeWithoutAReport) {
  RunOptions options;
  options.sigpipeIgnored = GetParam().sigpipeIgnored;
  options.sigpipeBlocked = GetParam().sigpipeBlocked;
  ToolProcess tool(options);
  ASSERT_TRUE(tool.WaitForOutput(kPrompt, kPatienceMs));
  tool.CloseOutput();
  tool.Send("Qz7Jx9Vw /dev/urandom\n");
  const RunResult result = tool.Finish();
  EXPECT_EQ(result.signal, SIGPIPE);
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Parents, ClosedPipeTest,
    testing::Values(
        ParentCase{.name = "DefaultSigpipe", .sigpipeIgnored = false, .sigpipeBlocked = false},
        ParentCase{.name = "ParentIgnoredSigpipe", .sigpipeIgnored = true, .sigpipeBlocked = false},
        ParentCase{
            .name = "ParentBlockedSigpipe", .sigpipeIgnored = false, .sigpipeBlocked = true}),
    testing_support::CaseName<ParentCase>);

}  // namespace
