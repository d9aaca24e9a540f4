// Runs a command and writes its peak resident memory, in KiB, to a file; ends as the command did.
// A process forked from a large test process would count that process's pages as its own.
// Usage: peak_memory OUTPUT COMMAND [ARGUMENT ...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) return 127;
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return 127;
  if (FILE* output = std::fopen(argv[1], "w")) {
    std::fprintf(output, "%ld\n", usage.ru_maxrss);
    std::fclose(output);
  }
  if (WIFSIGNALED(status)) {
    std::signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
