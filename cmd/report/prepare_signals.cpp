#include "cmd/report/prepare_signals.hpp"

#include <csignal>

namespace cmd {

void PrepareSignals() {
  // Results dropped: each call fails only for an invalid signal or request, which these are not.
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace cmd
