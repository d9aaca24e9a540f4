// The tool at a terminal, as a person uses it: the answers are typed only once the prompt is on
// the screen, and the screen is read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/run_tool.hpp"

namespace {

using testing_support::kPatienceMs;
using testing_support::kPrompt;

// A pseudo-terminal whose other side is the tool's controlling terminal.
class Terminal {
 public:
  Terminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
  }
  ~Terminal() {
    if (master_ >= 0) close(master_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Starts the tool in a session of its own, the terminal on its three streams.
  void Start(const std::string& workingDirectory) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    // Opened after the new session starts, the terminal becomes the session's own.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, ptsname(master_), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string tool = testing_support::ToolPath();
    char* argv[] = {tool.data(), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, &attributes, argv, environ), 0);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }

  // Reads the screen until it holds text; false when the time runs out or the tool is gone.
  bool WaitFor(const std::string& text) {
    constexpr int kSliceMs = 10;
    for (int waited = 0; screen_.find(text) == std::string::npos; waited += kSliceMs) {
      if (waited >= kPatienceMs || ReadSome(kSliceMs) == Read::Closed) return false;
    }
    return true;
  }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads the screen to the tool's end and gives its exit status.
  int Finish() {
    while (ReadSome(kPatienceMs) == Read::Data) {
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid_, &status, 0), pid_);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& Screen() const { return screen_; }

 private:
  enum class Read { Data, Nothing, Closed };

  Read ReadSome(int timeoutMs) {
    pollfd ready = {master_, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) return Read::Nothing;
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    // Once the tool has ended, reading the terminal fails with EIO.
    if (count <= 0) return Read::Closed;
    screen_.append(buffer, static_cast<std::size_t>(count));
    return Read::Data;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::string screen_;
};

TEST(TerminalTest, AnswersTypedAtThePromptGiveTheListing) {
  Terminal terminal;
  terminal.Start(STRUCTFIELDS_EXAMPLES "/..");
  ASSERT_TRUE(terminal.WaitFor(std::string(kPrompt))) << terminal.Screen();
  EXPECT_EQ(terminal.Screen(), kPrompt);
  terminal.Type("User examples/user.txt\r");
  EXPECT_EQ(terminal.Finish(), 0);
  // The terminal echoes the typed line and ends every line with CR LF.
  std::string expected = std::string(kPrompt) + "User examples/user.txt\r\n";
  for (int k = 1; k <= 12; ++k) expected += std::to_string(k) + "\r\n";
  std::string listing = testing_support::UserListing();
  expected += listing.substr(0, listing.size() - 1) + "\r\n";
  EXPECT_EQ(terminal.Screen(), expected);
}

TEST(TerminalTest, AnswersMayComeOnTwoLines) {
  Terminal terminal;
  terminal.Start(STRUCTFIELDS_EXAMPLES "/..");
  ASSERT_TRUE(terminal.WaitFor(std::string(kPrompt))) << terminal.Screen();
  terminal.Type("Audit\r");
  ASSERT_TRUE(terminal.WaitFor("Audit\r\n")) << terminal.Screen();
  terminal.Type("examples/user.txt\r");
  EXPECT_EQ(terminal.Finish(), 0);
  EXPECT_NE(terminal.Screen().find(
                "\r\n14\r\n15\r\n16\r\n[{CreatedAt int64 [`json:\"created_at\"`]}]\r\n"),
            std::string::npos)
      << terminal.Screen();
}

}  // namespace
