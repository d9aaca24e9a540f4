// Hostile surroundings rather than hostile files: streams a parent left non-blocking, a limit on
// file sizes, a full device, too little memory. Nothing written may be lost, and no signal but
// SIGPIPE may end the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/run_tool.hpp"

namespace {

using testing_support::kPatienceMs;
using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;
using testing_support::ToolProcess;

// Long enough for the tool to have asked for the answers, short enough to keep the suite quick.
constexpr useconds_t kPauseUs = 100000;

// A file of count lines that never declares the struct T.
std::string Lines(long count) {
  std::string text;
  for (long k = 0; k < count; ++k) text += "x\n";
  return text;
}

void ExpectSuccess(const RunResult& result, const std::string& out) {
  // Sizes rather than a diff: the outputs here run to megabytes.
  EXPECT_TRUE(result.out == out) << result.out.size() << " bytes out of " << out.size();
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, 0);
}

TEST(EnvironmentTest, NonBlockingStandardOutputWaitsWhileThePipeIsFull) {
  constexpr long kLines = 200000;
  TempDir dir;
  const std::string path = dir.Write("t.txt", Lines(kLines));
  RunOptions options;
  options.nonBlockingStdout = true;
  ToolProcess tool(options);
  tool.Send("T " + path + "\n");
  // Nothing is read until the pipe is full: the tool's next write meets EAGAIN.
  ASSERT_TRUE(tool.WaitForFullOutputPipe(kPatienceMs));
  EXPECT_TRUE(tool.Running());
  ExpectSuccess(tool.Finish(), std::string(kPrompt) + LineNumbers(kLines) + "[]\n");
}

TEST(EnvironmentTest, NonBlockingStandardInputWaitsForAnswersThatComeLate) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  RunOptions options;
  options.nonBlockingStdin = true;
  ToolProcess tool(options);
  ASSERT_TRUE(tool.WaitForOutput(kPrompt, kPatienceMs));
  usleep(kPauseUs);
  EXPECT_TRUE(tool.Running());
  tool.Send("T ");
  usleep(kPauseUs);
  EXPECT_TRUE(tool.Running());
  tool.Send(path + "\n");
  ExpectSuccess(tool.Finish(), std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
}

// Past the limit a write fails with EFBIG instead of ending the tool by SIGXFSZ; the failed
// writes are ignored like any other.
TEST(EnvironmentTest, FileSizeLimitOnStandardOutputKeepsWhatFitsAndSucceeds) {
  constexpr long kLimit = 1000;
  TempDir dir;
  const std::string path = dir.Write("t.txt", Lines(1000));
  RunOptions options;
  options.argv = {"prlimit", "--fsize=" + std::to_string(kLimit), "--",
                  testing_support::ToolPath()};
  options.stdoutPath = dir.Path() + "/out.txt";
  ExpectSuccess(RunTool("T " + path + "\n", options), "");
  const std::string whole = std::string(kPrompt) + LineNumbers(1000) + "[]\n";
  EXPECT_EQ(ReadFile(options.stdoutPath), whole.substr(0, kLimit));
}

TEST(EnvironmentTest, EveryWriteFailingOnAFullDeviceIsIgnored) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n" + Lines(100000));
  RunOptions options;
  options.stdoutPath = "/dev/full";
  ExpectSuccess(RunTool("T " + path + "\n", options), "");
}

#ifndef STRUCTFIELDS_SANITIZED
// The sanitizers' allocator ends the process itself when memory runs out, so this runs only on
// the plain build.
TEST(EnvironmentTest, OutOfMemoryIsReportedAfterTheNumbersEchoed) {
  constexpr long kFields = 2000000;
  constexpr long kAddressSpace = 64L << 20;
  std::string file = "type Big struct {\n";
  for (long k = 0; k < kFields; ++k) {
    file.append("\tField").append(std::to_string(k)).append(" int64 `json:\"f\"`\n");
  }
  file += "}\n";
  TempDir dir;
  const std::string path = dir.Write("big.txt", file);
  file.clear();
  file.shrink_to_fit();
  RunOptions options;
  options.argv = {"prlimit", "--as=" + std::to_string(kAddressSpace), "--",
                  testing_support::ToolPath()};
  const RunResult result = RunTool("Big " + path + "\n", options);

  EXPECT_EQ(result.FirstErrorLine(), "panic: out of memory");
  EXPECT_NE(result.err.find("\n\n#0 cmd::Panic("), std::string::npos) << result.err;
  EXPECT_EQ(result.exitStatus, 2);
  // Every number up to the line being examined, none missing and no listing.
  ASSERT_EQ(result.out.substr(0, kPrompt.size()), kPrompt);
  const std::string numbers = result.out.substr(kPrompt.size());
  const long echoed = std::count(numbers.begin(), numbers.end(), '\n');
  EXPECT_GT(echoed, 1);
  EXPECT_LT(echoed, kFields + 1);
  EXPECT_TRUE(numbers == LineNumbers(echoed)) << "the numbers echoed skip or repeat one";
}
#endif

}  // namespace
