/*
 * Starts a child process with its standard streams on pipes, or on files where the options say so,
 * and runs one poll loop that feeds input while collecting both outputs. The constructor prepares
 * the descriptors and spawns the child, Send queues bytes, and Pump moves data whenever a wait or
 * Finish calls it. A descriptor member of -1 means that stream is closed, and this is how the
 * methods tell each other what is left to do. Finish drains the outputs, reaps the child and
 * returns the result that the Expect functions check.
 */
#include "tests/run_tool.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/measures.hpp"

namespace testing_support {

namespace {

void CheckSystemCall(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

// Resetting the caller's descriptor to -1 makes a second call harmless and marks the stream as
// closed for Pump, Send and Finish.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// The words as exec takes them, ending in a null pointer; valid while the words are.
std::vector<char*> Argv(std::vector<std::string>& words) {
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

// Spawned rather than forked: the child never holds a copy of this process's memory, so its
// peak resident memory is the tool's own.
pid_t StartChild(const RunOptions& options, int in, int out, int err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 do not inherit close-on-exec, so the child keeps these three while the
  // O_CLOEXEC originals vanish at exec.
  posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
  if (!options.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
  }
  // This process ignores SIGPIPE, and an ignored signal stays ignored across exec.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (!options.sigpipeIgnored) {
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
  }
  // The mask is set in either case, so the child never inherits whatever this process happens to
  // block.
  sigset_t mask;
  sigemptyset(&mask);
  if (options.sigpipeBlocked) sigaddset(&mask, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &mask);
  posix_spawnattr_setflags(
      &attributes, static_cast<short>(POSIX_SPAWN_SETSIGMASK |
                                      (options.sigpipeIgnored ? 0 : POSIX_SPAWN_SETSIGDEF)));
  // Argv only points into these strings, so they must live until posix_spawnp returns.
  std::vector<std::string> words = options.argv.empty() ? std::vector{ToolPath()} : options.argv;
  std::vector<char*> argv = Argv(words);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  CheckSystemCall(failed == 0, "posix_spawnp");
  return pid;
}

// Outputs beyond this many bytes are compared without showing them.
constexpr std::size_t kShownOutput = 4096;

void ExpectOutput(const RunResult& result, std::string_view out) {
  if (out.size() <= kShownOutput && result.out.size() <= kShownOutput) {
    EXPECT_EQ(result.out, out);
  } else {
    EXPECT_TRUE(result.out == out) << result.out.size() << " bytes out of " << out.size();
  }
}

}  // namespace

ToolProcess::ToolProcess(const RunOptions& givenOptions) {
  RunOptions options = givenOptions;
  if (options.measureMemory) {
    // mkstemp replaces the X's in place and creates the file; only its name is kept. A name in
    // memoryReport_ later tells Finish to read a measurement.
    char name[] = "/tmp/structfields-rss-XXXXXX";
    const int fd = mkstemp(name);
    CheckSystemCall(fd >= 0, "mkstemp");
    close(fd);
    memoryReport_ = name;
    options.argv =
        UnderTime(memoryReport_, options.argv.empty() ? std::vector{ToolPath()} : options.argv);
  }
  // A child that stops reading early must not end the test by SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  CheckSystemCall(
      pipe2(in, O_CLOEXEC) == 0 && pipe2(out, O_CLOEXEC) == 0 && pipe2(err, O_CLOEXEC) == 0,
      "pipe");
  // O_NONBLOCK belongs to the open file description, which dup2 shares, so setting it here reaches
  // the child's stream too.
  if (options.nonBlockingStdin) fcntl(in[0], F_SETFL, O_NONBLOCK);
  if (options.nonBlockingStdout) fcntl(out[1], F_SETFL, O_NONBLOCK);
  int childIn = in[0];
  if (!options.stdinPath.empty()) {
    close(in[0]);
    close(in[1]);
    // With no writing end, in_ becomes -1, and neither Send nor Pump writes to the child.
    in[1] = -1;
    in[0] = childIn = open(options.stdinPath.c_str(), O_RDONLY | O_CLOEXEC);
    CheckSystemCall(childIn >= 0, "opening the file for standard input");
  }
  int childOut = out[1];
  if (!options.stdoutPath.empty()) {
    close(out[0]);
    close(out[1]);
    out[0] = -1;
    out[1] = childOut =
        open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    CheckSystemCall(childOut >= 0, "opening the file for standard output");
  }
  pid_ = StartChild(options, childIn, childOut, err[1]);
  // The child's ends must be closed here: while this process held a writing end of an output pipe,
  // reading it would never give end of file, and Finish would run to its time limit.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  // A blocking write could deadlock: the child may be stuck on a full output pipe that only this
  // process drains.
  if (in_ >= 0) fcntl(in_, F_SETFL, O_NONBLOCK);
}

ToolProcess::~ToolProcess() {
  CloseFd(in_);
  CloseFd(out_);
  CloseFd(err_);
  // After Finish pid_ is -1 and nothing is left to do. Otherwise a result of 0 means the child
  // still runs, so it is killed and reaped; a child that has ended is reaped by this very call.
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ToolProcess::Send(std::string_view bytes) {
  pending_.append(bytes);
  if (in_ < 0) return;
  // A short or failed write leaves the rest in pending_, for Pump to try again.
  const ssize_t count = write(in_, pending_.data(), pending_.size());
  if (count > 0) pending_.erase(0, static_cast<std::size_t>(count));
}

void ToolProcess::CloseOutput() { CloseFd(out_); }

bool ToolProcess::Pump(int timeoutMs) {
  if (in_ >= 0 && pending_.empty() && closeWhenSent_) CloseFd(in_);
  // poll skips negative descriptors. Standard input takes part only while bytes are pending, since
  // a pipe with room is ready at once and would turn the wait into a busy loop.
  pollfd fds[3] = {{pending_.empty() ? -1 : in_, POLLOUT, 0}, {out_, POLLIN, 0}, {err_, POLLIN, 0}};
  const int ready = poll(fds, 3, timeoutMs);
  CheckSystemCall(ready >= 0 || errno == EINTR, "poll");
  if (ready <= 0) return false;
  if (fds[0].revents != 0) {
    const ssize_t count = write(in_, pending_.data(), pending_.size());
    if (count > 0) pending_.erase(0, static_cast<std::size_t>(count));
    // EAGAIN keeps the bytes for a later round. Another error, such as EPIPE once the child has
    // closed its input, drops them, as they can no longer be delivered.
    if (count < 0 && errno != EAGAIN) {
      pending_.clear();
      CloseFd(in_);
    }
  }
  char buffer[65536];
  for (int k : {1, 2}) {
    int& fd = k == 1 ? out_ : err_;
    // Any event counts, POLLHUP included: the read then returns the remaining bytes or 0, and 0
    // closes the stream.
    if (fd < 0 || fds[k].revents == 0) continue;
    const ssize_t count = read(fd, buffer, sizeof buffer);
    std::string& captured = k == 1 ? result_.out : result_.err;
    if (count > 0) {
      captured.append(buffer, static_cast<std::size_t>(count));
      if (captured.size() > kCaptureLimit) StopRunaway("wrote more than the capture limit");
    } else if (count == 0 || errno != EINTR) {
      CloseFd(fd);
    }
  }
  return true;
}

// The child is killed but not reaped here; Finish or the destructor does that. Closing both
// outputs also ends the loop in Finish.
void ToolProcess::StopRunaway(const char* what) {
  ADD_FAILURE() << "the tool " << what << ", and was killed";
  kill(pid_, SIGKILL);
  CloseFd(in_);
  CloseFd(out_);
  CloseFd(err_);
}

bool ToolProcess::WaitForOutput(std::string_view text, int timeoutMs) {
  constexpr int kSliceMs = 10;
  // The search comes before the checks, so text already captured is found even after the output
  // has closed.
  for (int waited = 0; result_.out.find(text) == std::string::npos; waited += kSliceMs) {
    if (out_ < 0 || waited >= timeoutMs) return false;
    Pump(kSliceMs);
  }
  return true;
}

bool ToolProcess::WaitForFullOutputPipe(int timeoutMs) {
  // Small writes leave part of each page of a pipe unused, so it is full before it holds its
  // capacity: full here is more than half of it, and no growth over several slices.
  constexpr int kSliceMs = 10;
  constexpr int kStillSlices = 5;
  const int capacity = fcntl(out_, F_GETPIPE_SZ);
  CheckSystemCall(capacity > 0, "F_GETPIPE_SZ");
  int last = -1;
  int still = 0;
  // Pump is not called here, because it would empty the pipe; queued input is not fed meanwhile
  // either. With a capacity of 65536, more than 32768 bytes must be queued and six readings in a
  // row must agree, the first giving still = 0 and the sixth 5.
  for (int waited = 0; waited < timeoutMs; waited += kSliceMs) {
    int queued = 0;
    CheckSystemCall(ioctl(out_, FIONREAD, &queued) == 0, "FIONREAD");
    still = queued == last ? still + 1 : 0;
    last = queued;
    if (queued > capacity / 2 && still >= kStillSlices) return true;
    usleep(kSliceMs * 1000);
  }
  return false;
}

bool ToolProcess::Running() const {
  siginfo_t info{};
  // WNOWAIT leaves an ended child unreaped, so that Finish can still collect its status. With
  // WNOHANG, si_pid stays 0 while the child runs.
  CheckSystemCall(waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0,
                  "waitid");
  return info.si_pid == 0;
}

RunResult ToolProcess::Finish() {
  closeWhenSent_ = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunLimitMs);
  while (out_ >= 0 || err_ >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The cast drops fractions of a millisecond, so the last one counts as expired. Pump must not
    // get a negative timeout, with which poll would wait forever.
    if (left.count() <= 0) {
      StopRunaway("ran past the time limit");
      break;
    }
    Pump(static_cast<int>(left.count()));
  }
  CloseFd(in_);
  int status = 0;
  CheckSystemCall(waitpid(pid_, &status, 0) == pid_, "waitpid");
  // The process id may be reused once reaped, so the destructor must not signal it.
  pid_ = -1;
  if (!memoryReport_.empty()) {
    result_.maxRssKiB = PeakMemoryKiB(memoryReport_);
    EXPECT_GT(result_.maxRssKiB, 0) << "no peak memory in " << memoryReport_;
    std::remove(memoryReport_.c_str());
  }
  if (WIFEXITED(status)) result_.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
  return result_;
}

RunResult RunTool(std::string_view stdinBytes, const RunOptions& options) {
  ToolProcess tool(options);
  tool.Send(stdinBytes);
  return tool.Finish();
}

void ExpectSuccess(const RunResult& result, std::string_view out) {
  ExpectOutput(result, out);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, 0);
}

void ExpectReport(const RunResult& result, std::string_view out, std::string_view firstLine) {
  ExpectOutput(result, out);
  EXPECT_EQ(result.FirstErrorLine(), firstLine);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, 2);
}

std::string Preloading(const std::string& library) {
#ifdef STRUCTFIELDS_EMULATED
  return "QEMU_SET_ENV=LD_PRELOAD=" + library;
#else
  return "LD_PRELOAD=" + library;
#endif
}

std::string ToolPath() {
  // The tool built beside these tests, or another, an installed one, that the environment names.
  const char* other = std::getenv("STRUCTFIELDS_TOOL");
  // An empty variable counts as unset.
  return other != nullptr && *other != '\0' ? other : STRUCTFIELDS_BINARY;
}

std::string UserListing() { return ReadFile(STRUCTFIELDS_EXAMPLES "/user.listing"); }

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

FifoWriter::FifoWriter(const std::string& fifo, const std::string& file) {
  CheckSystemCall(mkfifo(fifo.c_str(), 0600) == 0, "mkfifo");
  // The paths travel as $0 and $1, so the shell never parses them. Opening the FIFO for writing
  // blocks until a reader comes, which happens in the child and not here. Through exec, cat takes
  // over the shell's process id, so the destructor's kill reaches it.
  std::vector<std::string> words = {"sh", "-c", "exec cat -- \"$0\" > \"$1\"", file, fifo};
  CheckSystemCall(posix_spawnp(&pid_, "sh", nullptr, nullptr, Argv(words).data(), environ) == 0,
                  "posix_spawnp");
}

FifoWriter::~FifoWriter() {
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

}  // namespace testing_support
