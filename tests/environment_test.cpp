// Hostile surroundings rather than hostile files: streams a parent left non-blocking, a limit on
// file sizes, a full device, too little memory. Nothing written may be lost, and no signal but
// SIGPIPE may end the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/write/records.hpp"
#include "tests/case_name.hpp"
#include "tests/declarations.hpp"
#include "tests/needs.hpp"
#include "tests/run_tool.hpp"

namespace {

using testing_support::ExpectSuccess;
using testing_support::kPatienceMs;
using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::OutOfMemoryLine;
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
  // Standard input stays open until the listing is out: closing it would wake a wait for any
  // event, and hide one that waits for the wrong one.
  EXPECT_TRUE(tool.WaitForOutput("[{A int []}]\n", kPatienceMs)) << tool.Out();
  ExpectSuccess(tool.Finish(), std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
}

// The tool with a library preloaded and these variables set. The sanitizers' runtime, which the
// library then comes before, is told not to mind.
RunOptions Preloaded(const std::string& library, std::vector<std::string> variables = {}) {
  RunOptions options;
  options.argv = {"env", testing_support::Preloading(library),
                  "ASAN_OPTIONS=verify_asan_link_order=0"};
  options.argv.insert(options.argv.end(), variables.begin(), variables.end());
  options.argv.push_back(testing_support::ToolPath());
  return options;
}

// The tool with its system calls made to misbehave as mode says (tests/misbehaving_calls.cpp).
RunOptions WithMisbehavingCalls(const std::string& mode) {
  return Preloaded(STRUCTFIELDS_MISBEHAVING_CALLS, {"STRUCTFIELDS_MISBEHAVE=" + mode});
}

// A signal may interrupt any call: the first read and write on each descriptor, and the first
// wait, fail with EINTR, and each is made again. The answers come late, so that the tool waits
// for them on standard input, left non-blocking.
TEST(EnvironmentTest, InterruptedCallsAreMadeAgain) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  RunOptions options = WithMisbehavingCalls("interrupt-once");
  options.nonBlockingStdin = true;
  ToolProcess tool(options);
  ASSERT_TRUE(tool.WaitForOutput(kPrompt, kPatienceMs));
  usleep(kPauseUs);
  tool.Send("T " + path + "\n");
  EXPECT_TRUE(tool.WaitForOutput("[{A int []}]\n", kPatienceMs)) << tool.Out();
  ExpectSuccess(tool.Finish(), std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
}

using StraceTest = testing_support::Needing<testing::Test, testing_support::Need::Native,
                                            testing_support::Need::Strace>;

// A write that takes no byte and tells no error has not written: the device takes no more. The
// first write, the prompt's to standard output, is made to take nothing by strace.
TEST_F(StraceTest, WriteThatTakesNothingIsAFullDevice) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  RunOptions options;
  options.argv = {"strace",
                  "-o",
                  "/dev/null",
                  "-e",
                  "trace=write",
                  "-e",
                  "inject=write:retval=0:when=1",
                  testing_support::ToolPath()};
  testing_support::ExpectReport(
      RunTool("T " + path + "\n", options), "",
      testing_support::ReportLine("write", "/dev/stdout", "no space left on device"));
}

// A write that fails ends the run as a failure: nothing more is read, what was written stays
// written, and the report names standard output.
struct WriteFailureRun {
  RunOptions options;
  std::string answers;
};

struct WriteFailureCase {
  const char* name;
  // Makes what the run needs in the folder.
  std::function<WriteFailureRun(const TempDir&)> arrange;
  // The reason the report gives after "write /dev/stdout: ".
  std::string reason;
  // What else must hold of the run and the folder.
  std::function<void(const RunResult&, const TempDir&)> check = {};
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

class WriteFailureTest : public testing::TestWithParam<WriteFailureCase> {};

TEST_P(WriteFailureTest, EndsTheRunWithAReport) {
  const WriteFailureCase& c = GetParam();
  TempDir dir;
  const WriteFailureRun run = c.arrange(dir);
  const RunResult result = RunTool(run.answers, run.options);
  EXPECT_EQ(result.FirstErrorLine(), testing_support::ReportLine("write", "/dev/stdout", c.reason));
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.signal, 0);
  if (c.check) c.check(result, dir);
}

// Lines without end: a run that went on after a failed write would never finish.
const std::string kEndless = "Qz7Jx9Vw /dev/urandom\n";
constexpr long kOneThousand = 1000;

// Standard output to a file in the folder that may grow to at most bytes.
RunOptions WithFileSizeLimit(const TempDir& dir, long bytes) {
  RunOptions options;
  options.argv = {"prlimit", "--fsize=" + std::to_string(bytes), "--", testing_support::ToolPath()};
  options.stdoutPath = dir.Path() + "/out.txt";
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailureTest,
    testing::Values(
        WriteFailureCase{.name = "FullDevice",
                         .arrange =
                             [](const TempDir&) {
                               RunOptions options;
                               options.stdoutPath = "/dev/full";
                               return WriteFailureRun{.options = options, .answers = kEndless};
                             },
                         .reason = "no space left on device"},
        // The prompt's write fails: the report comes before the answers are read, and standard
        // input is left whole for the next command.
        WriteFailureCase{
            .name = "ClosedStandardOutputLeavesStandardInputWhole",
            .arrange =
                [](const TempDir&) {
                  RunOptions options;
                  // The shell passes on the tool's status, after cat has shown what is left.
                  options.argv = {"sh", "-c", "\"$0\" >&-; status=$?; cat; exit $status",
                                  testing_support::ToolPath()};
                  return WriteFailureRun{.options = options,
                                         .answers = "T /dev/urandom\nmore input\n"};
                },
            .reason = "bad file descriptor",
            .check = [](const RunResult& result,
                        const TempDir&) { EXPECT_EQ(result.out, "T /dev/urandom\nmore input\n"); }},
        WriteFailureCase{
            .name = "FileSizeLimitKeepsExactlyTheBytesThatFit",
            .arrange =
                [](const TempDir& dir) {
                  const std::string path = dir.Write("t.txt", Lines(kOneThousand));
                  return WriteFailureRun{.options = WithFileSizeLimit(dir, kOneThousand),
                                         .answers = "T " + path + "\n"};
                },
            .reason = "file too large",
            .check =
                [](const RunResult&, const TempDir& dir) {
                  const std::string whole = std::string(kPrompt) + LineNumbers(kOneThousand);
                  EXPECT_EQ(ReadFile(dir.Path() + "/out.txt"), whole.substr(0, kOneThousand));
                }},
        WriteFailureCase{.name = "FailureInMidScanStopsTheReading",
                         .arrange =
                             [](const TempDir& dir) {
                               return WriteFailureRun{
                                   .options = WithFileSizeLimit(dir, 100 * kOneThousand),
                                   .answers = kEndless};
                             },
                         .reason = "file too large",
                         .check =
                             [](const RunResult&, const TempDir& dir) {
                               const std::string out = ReadFile(dir.Path() + "/out.txt");
                               ASSERT_EQ(out.size(), static_cast<std::size_t>(100 * kOneThousand));
                               const long whole = std::count(out.begin(), out.end(), '\n');
                               EXPECT_EQ(out.substr(0, out.rfind('\n') + 1),
                                         std::string(kPrompt) + LineNumbers(whole));
                             }}),
    testing_support::CaseName<WriteFailureCase>);

#ifndef STRUCTFIELDS_SANITIZED
// The sanitizers' allocator ends the process itself when memory runs out, and takes far more
// stack and address space than these limits leave, so what follows runs only on the plain build.

// Limits on the tool's resources; under an emulator they would bound the emulator's own.
using ResourceLimitTest = testing_support::Needing<testing::Test, testing_support::Need::Native>;

// The tool under a limit on its address space.
RunOptions WithAddressSpace(long bytes) {
  RunOptions options;
  options.argv = {"prlimit", "--as=" + std::to_string(bytes), "--", testing_support::ToolPath()};
  return options;
}

TEST_F(ResourceLimitTest, OutOfMemoryIsReportedAfterTheNumbersEchoed) {
  constexpr long kFields = 2000000;
  constexpr long kAddressSpace = 64L << 20;
  TempDir dir;
  const std::string path =
      dir.Write("big.txt", testing_support::StructFile(kFields, testing_support::TaggedFieldLine));
  const RunResult result = RunTool("Target " + path + "\n", WithAddressSpace(kAddressSpace));

  EXPECT_EQ(result.FirstErrorLine(), OutOfMemoryLine());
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

// The least address space, to 16 KiB, in which the tool lists the struct of answers whole.
long LeastAddressSpaceToList(const std::string& answers, const std::string& listing) {
  long low = 1L << 20;
  long high = 64L << 20;
  while (high - low > (16L << 10)) {
    const long middle = (low + high) / 2;
    const RunResult result = RunTool(answers, WithAddressSpace(middle));
    (result.exitStatus == 0 && result.out == listing ? high : low) = middle;
  }
  return high;
}

// Memory runs out at a known line: the one whose record first needs a second block of records,
// a record of 65,000 spaces being 65,000 bytes of them. Its number, and every one before it, is
// out before the report.
TEST_F(ResourceLimitTest, OutOfMemoryReportComesAfterTheNumberOfTheLineThatRanOut) {
  constexpr int kComments = 1000;
  constexpr std::size_t kSpaces = 65000;
  TempDir dir;
  const std::string small = dir.Write("small.txt", "type Big struct {\n\tA int\n}\n");
  const long least = LeastAddressSpaceToList(
      "Big " + small + "\n", std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");

  const std::string field = "\tA int `" + std::string(kSpaces, ' ') + "`\n";
  // The first record fills the first block, and the second needs another.
  static_assert(kSpaces + 100 < cmd::Records::kFirstBlockSize &&
                2 * kSpaces > cmd::Records::kFirstBlockSize);
  constexpr long kFields = 2;
  std::string file = "type Big struct {\n";
  for (int k = 0; k < kComments; ++k) file += "\t// nothing to keep\n";
  for (long k = 0; k < kFields + 3; ++k) file += field;
  const std::string path = dir.Write("big.txt", file + "}\n");
  const RunOptions limited = WithAddressSpace(least + (256L << 10));
  const RunResult result = RunTool("Big " + path + "\n", limited);
  EXPECT_EQ(result.FirstErrorLine(), OutOfMemoryLine()) << "at " << least << " bytes";
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_TRUE(result.out == std::string(kPrompt) + LineNumbers(1 + kComments + kFields))
      << result.out.size() << " bytes out";

  // Both streams on one pipe: the numbers held when memory ran out go before the report.
  RunOptions merged = limited;
  merged.argv.insert(merged.argv.begin(), {"sh", "-c", "exec \"$@\" 2>&1", "sh"});
  const std::string both = RunTool("Big " + path + "\n", merged).out;
  const std::string head =
      std::string(kPrompt) + LineNumbers(1 + kComments + kFields) + OutOfMemoryLine() + "\n\n";
  EXPECT_EQ(both.substr(0, head.size()), head);
}

// As above, where the line that runs out is one of a run of short fields taken at once
// (cmd/struct_lines/short_fields.hpp): the first whose record the first block cannot hold.
TEST_F(ResourceLimitTest, OutOfMemoryInARunOfShortFieldsComesAfterTheNumberOfItsLine) {
  TempDir dir;
  const std::string small = dir.Write("small.txt", "type Big struct {\n\tA int\n}\n");
  const long least = LeastAddressSpaceToList(
      "Big " + small + "\n", std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");

  constexpr std::string_view kHead = "A int";
  constexpr std::string_view kTag = "`x`";
  constexpr std::size_t kRecord = kHead.size() + kTag.size() + cmd::kRecordPunctuation;
  constexpr std::size_t kRanOut = cmd::Records::kFirstBlockSize / kRecord + 1;
  std::string file = "type Big struct {\n";
  for (std::size_t k = 0; k < kRanOut + 100; ++k) {
    file += "\t";
    file += kHead;
    file += " ";
    file += kTag;
    file += "\n";
  }
  const std::string path = dir.Write("big.txt", file + "}\n");
  const RunResult result = RunTool("Big " + path + "\n", WithAddressSpace(least + (256L << 10)));
  EXPECT_EQ(result.FirstErrorLine(), OutOfMemoryLine()) << "at " << least << " bytes";
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_TRUE(result.out == std::string(kPrompt) + LineNumbers(1 + static_cast<long>(kRanOut)))
      << result.out.size() << " bytes out";
}

// Memory runs out at the tool's first allocation in the run, its output's buffer, and from then on
// only memory given back can be had: the memory set aside at the start, given back then, carries
// the report with its whole trace, the names demangled.
TEST(EnvironmentTest, MemorySetAsideCarriesTheReportWhenNothingElseCanBeHad) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  const RunResult result = RunTool("T " + path + "\n", Preloaded(STRUCTFIELDS_MEMORY_RUNS_OUT));
  testing_support::ExpectReport(result, "", OutOfMemoryLine());
  EXPECT_NE(result.err.find("\n\n#0 cmd::Panic("), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("\n#1 main "), std::string::npos) << result.err;
}

// cat runs with a 16 KiB stack, and so must the tool: a whole run, and a failure with its report.
// The environment is emptied: its strings take room on the same stack, and one as large as a
// package build's leaves too little for cat as well.
TEST_F(ResourceLimitTest, SixteenKibibyteStackIsEnough) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int `a`\n}\n");
  RunOptions options;
  options.argv = {"env", "-i", "prlimit", "--stack=16384", "--", testing_support::ToolPath()};
  ExpectSuccess(RunTool("T " + path + "\n", options),
                std::string(kPrompt) + LineNumbers(3) + "[{A int [`a`]}]\n");

  const RunResult failed = RunTool("T " + path + "x\n", options);
  EXPECT_EQ(failed.FirstErrorLine(),
            testing_support::ReportLine("open", path + "x", "no such file or directory"));
  EXPECT_NE(failed.err.find("\n\n#0 cmd::Panic("), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("\n#1 main "), std::string::npos) << failed.err;
  EXPECT_EQ(failed.exitStatus, 2);
}

// Whatever the limit on the address space, from the least at which the loader can start the
// tool to a few MiB, the run is either whole or ends in the report of running out of memory.
TEST_F(ResourceLimitTest, EveryAddressSpaceLimitGivesTheRunOrTheReport) {
  constexpr long kFields = 10000;
  struct Sweep {
    std::string file;
    // The lines examined.
    long lines;
    std::string listing;
  };
  TempDir dir;
  for (const Sweep& sweep :
       {Sweep{
            .file = "type Target struct {\n\tA int\n}\n", .lines = 3, .listing = "[{A int []}]\n"},
        Sweep{.file = testing_support::StructFile(kFields, testing_support::TaggedFieldLine),
        .lines = kFields + 2,
        .listing = testing_support::TaggedListing(kFields)}}) {
    const std::string path = dir.Write("big.txt", sweep.file);
    const std::string whole = std::string(kPrompt) + LineNumbers(sweep.lines) + sweep.listing;
    bool started = false;
    int runs = 0;
    int reports = 0;
    // Up to a few MiB past the first whole run, wherever the loader needs that to be.
    for (long kib = 2048; kib <= 32768 && runs < 32; kib += 32) {
      const RunResult result = RunTool("Target " + path + "\n", WithAddressSpace(kib * 1024));
      const std::string limit = "at " + std::to_string(kib) + " KiB";
      if (result.exitStatus == 127 && result.out.empty() &&
          !result.err.starts_with(testing_support::kReportStart)) {
        // The loader's own refusal, below the least it needs.
        EXPECT_FALSE(started) << "the loader refused to start the tool " << limit;
        continue;
      }
      started = true;
      ASSERT_EQ(result.signal, 0) << limit;
      if (result.exitStatus == 0) {
        ASSERT_TRUE(result.out == whole) << limit << ": " << result.out.size() << " bytes out";
        ASSERT_EQ(result.err, "") << limit;
        ++runs;
        continue;
      }
      ASSERT_EQ(result.exitStatus, 2) << limit << ": " << result.err;
      ASSERT_EQ(result.FirstErrorLine(), OutOfMemoryLine()) << limit;
      ASSERT_NE(result.err.find("\n\n#0 "), std::string::npos) << limit << ": " << result.err;
      // Nothing, or the prompt and the numbers of the lines examined, with no listing.
      if (!result.out.empty()) {
        ASSERT_EQ(result.out.substr(0, kPrompt.size()), kPrompt) << limit;
        const std::string numbers = result.out.substr(kPrompt.size());
        ASSERT_TRUE(numbers == LineNumbers(std::count(numbers.begin(), numbers.end(), '\n')))
            << limit;
      }
      ++reports;
    }
    EXPECT_GT(runs, 0) << sweep.lines << " lines";
    EXPECT_GT(reports, 0) << sweep.lines << " lines";
  }
}
#endif

}  // namespace
