// Runs the built tool, or a command around it, and talks to it through its standard streams.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tests/line_numbers.hpp"
#include "tests/temp_dir.hpp"
#include "tests/user_texts.hpp"

namespace testing_support {

// How long a test waits for the tool to show something. Tests check ordering, not timing: the
// wait only keeps a broken tool from hanging the suite.
inline constexpr int kPatienceMs = 20000;

// A run that goes on longer, or writes more, is a runaway: it is killed, and the test fails at
// once rather than at the suite's own time limit, or after filling memory.
inline constexpr int kRunLimitMs = 3 * kPatienceMs;
inline constexpr std::size_t kCaptureLimit = std::size_t{256} << 20;

struct RunResult {
  std::string out;
  std::string err;
  // The exit status, or -1 when a signal ended the process.
  int exitStatus = -1;
  int signal = 0;
  // The tool's peak resident memory, when RunOptions::measureMemory asked for it.
  long maxRssKiB = 0;

  std::string FirstErrorLine() const { return err.substr(0, err.find('\n')); }
};

struct RunOptions {
  std::vector<std::string> argv;  // empty: the tool alone
  std::string workingDirectory;   // empty: the tests' own
  bool sigpipeIgnored = false;    // the child starts with SIGPIPE ignored, as some parents leave it
  bool sigpipeBlocked = false;    // ... or blocked in the signal mask it inherits
  bool measureMemory = false;     // the tool runs under a launcher that reports its peak memory
  std::string stdinPath;          // empty: standard input is a pipe; else this file, or folder
  std::string stdoutPath;         // empty: standard output is a pipe; else this file, truncated
  bool nonBlockingStdin = false;  // the pipes are handed over with O_NONBLOCK set, as some
  bool nonBlockingStdout = false;  // runtimes and job runners leave them
};

// A running child with pipes on its three standard streams. Standard input is fed only as fast
// as the child reads it, while both outputs are drained, so no pipe fills up and stalls.
class ToolProcess {
 public:
  explicit ToolProcess(const RunOptions& options = {});
  ~ToolProcess();
  ToolProcess(const ToolProcess&) = delete;
  ToolProcess& operator=(const ToolProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Writes bytes to the child's standard input, at once as far as the pipe takes them.
  void Send(std::string_view bytes);
  // Closes the reading end of the child's standard output, as a pager that quits does.
  void CloseOutput();
  // Runs until standard output holds text; false when timeoutMs pass first or output ends.
  bool WaitForOutput(std::string_view text, int timeoutMs);
  // Runs without reading standard output until its pipe takes no more; false when timeoutMs
  // pass first.
  bool WaitForFullOutputPipe(int timeoutMs);
  // Whether the child is still running, without waiting for it.
  bool Running() const;
  // What standard output has shown so far.
  const std::string& Out() const { return result_.out; }
  // Closes standard input once the queued bytes are written and runs the child to its end.
  RunResult Finish();

 private:
  // One round of feeding and draining; false when nothing became ready within timeoutMs.
  bool Pump(int timeoutMs);
  // Fails the test, kills the child and closes its streams.
  void StopRunaway(const char* what);

  std::string memoryReport_;
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string pending_;
  bool closeWhenSent_ = false;
  RunResult result_;
};

// Runs to the end with the given standard input.
RunResult RunTool(std::string_view stdinBytes, const RunOptions& options = {});

// The run ended well: exactly out on standard output, nothing on standard error, status 0. An
// output of megabytes is told by its size rather than shown.
void ExpectSuccess(const RunResult& result, std::string_view out);

// The run ended in a failure report: exactly out on standard output before it, the report's
// first line, status 2.
void ExpectReport(const RunResult& result, std::string_view out, std::string_view firstLine);

// The variable, for env, that preloads library into the tool. Built for another CPU, the library
// is handed to the tool alone, through the emulator: the commands on the way there are this
// machine's, and cannot load it.
std::string Preloading(const std::string& library);

// The path of the tool under test: the one built with the tests, or the one STRUCTFIELDS_TOOL
// names, as the package's own test names the installed one.
std::string ToolPath();

// The listing of examples/user.txt for the struct User, LF included, as examples/user.listing
// holds it for every test of the example.
std::string UserListing();

// What a file holds, byte for byte.
std::string ReadFile(const std::string& path);

// Writes a file's bytes into a FIFO from a process of its own, as a producer on the other end of
// a pipe would, so that the tool reads them as a stream. The writer is stopped when this goes,
// whether or not the tool read everything.
class FifoWriter {
 public:
  FifoWriter(const std::string& fifo, const std::string& file);
  ~FifoWriter();
  FifoWriter(const FifoWriter&) = delete;
  FifoWriter& operator=(const FifoWriter&) = delete;

 private:
  pid_t pid_ = -1;
};

}  // namespace testing_support
