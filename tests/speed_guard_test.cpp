// Speed guarded by counts that do not drift with the machine's load: the instructions the whole
// run takes under callgrind, and the reads it makes of a regular file under strace. Built only
// where the tool is optimised and runs without the sanitizers.
#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/declarations.hpp"
#include "tests/run_tool.hpp"

namespace {

using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;

constexpr long kLines = 200000;

// Measured at 16 a line for the whole run, start-up included; reading every line as the
// struct's own, with no skip over the lines that cannot declare it, takes 222.
constexpr double kInstructionsPerLine = 24;
// Measured at 17.5 a MiB, the reads of 64 KiB placed in step with the file's pages; reads of
// 4 KiB make 257.
constexpr double kReadsPerMiB = 24;

class SpeedGuardTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string text;
    testing_support::AppendDeclarations(text, 0, kLines);
    path_ = dir_.Write("declarations.txt", text);
    size_ = ReadFile(path_).size();
  }

  // Runs the tool under a command, and checks that it still did its work.
  RunResult RunUnder(std::vector<std::string> command) {
    RunOptions options;
    options.argv = std::move(command);
    options.argv.push_back(testing_support::ToolPath());
    RunResult result = RunTool("Target " + path_ + "\n", options);
    EXPECT_TRUE(result.out == std::string(kPrompt) + LineNumbers(kLines) + "[]\n")
        << result.out.size() << " bytes out";
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    return result;
  }

  TempDir dir_;
  std::string path_;
  std::size_t size_ = 0;
};

TEST_F(SpeedGuardTest, InstructionsPerLineUnderCallgrind) {
  const RunResult result =
      RunUnder({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + dir_.Path() + "/out"});
  std::smatch collected;
  ASSERT_TRUE(std::regex_search(result.err, collected, std::regex("Collected : ([0-9]+)")))
      << result.err;
  const double perLine = std::stod(collected[1]) / kLines;
  EXPECT_LE(perLine, kInstructionsPerLine);
  std::cout << "instructions a line: " << perLine << "\n";
}

TEST_F(SpeedGuardTest, ReadsPerMebibyteOfARegularFile) {
  const std::string trace = dir_.Path() + "/trace";
  RunUnder({"strace", "-e", "trace=openat,read", "-o", trace});
  const std::string calls = ReadFile(trace);
  // The descriptor the file was opened on, then the reads of it.
  std::smatch opened;
  ASSERT_TRUE(std::regex_search(calls, opened,
                                std::regex("openat\\([^\\n]*declarations\\.txt\", O_RDONLY[^\\n]*"
                                           "\\) = ([0-9]+)")))
      << calls;
  const std::regex read("(^|\\n)read\\(" + opened[1].str() + ",");
  const auto reads =
      std::distance(std::sregex_iterator(calls.begin(), calls.end(), read), std::sregex_iterator());
  const double perMiB = static_cast<double>(reads) / (static_cast<double>(size_) / (1 << 20));
  EXPECT_LE(perMiB, kReadsPerMiB);
  std::cout << "reads a MiB: " << perMiB << "\n";
}

}  // namespace
