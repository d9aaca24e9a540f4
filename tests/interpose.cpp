// Loaded into the tool with LD_PRELOAD, so that system calls do what they may but seldom do.
// STRUCTFIELDS_INTERPOSE names how: "interrupt-once" fails the first read and the first write on
// each descriptor, and the first poll, with EINTR, as a signal would; "stdout-takes-nothing"
// has every write to standard output take no byte and report no error.
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

enum class Mode { None, InterruptOnce, StdoutTakesNothing };

Mode TheMode() {
  static const Mode mode = [] {
    const char* name = std::getenv("STRUCTFIELDS_INTERPOSE");
    const std::string_view given = name == nullptr ? "" : name;
    if (given == "interrupt-once") return Mode::InterruptOnce;
    if (given == "stdout-takes-nothing") return Mode::StdoutTakesNothing;
    return Mode::None;
  }();
  return mode;
}

constexpr int kDescriptors = 64;
bool readInterrupted[kDescriptors];
bool writeInterrupted[kDescriptors];
bool pollInterrupted = false;

// Whether this call is the one to fail with EINTR: the first one of its kind on fd.
bool InterruptFirst(bool (&interrupted)[kDescriptors], int fd) {
  if (TheMode() != Mode::InterruptOnce || fd < 0 || fd >= kDescriptors || interrupted[fd]) {
    return false;
  }
  interrupted[fd] = true;
  errno = EINTR;
  return true;
}

// The C library's own function of that name.
template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the C library's name.
extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  static const auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
  if (InterruptFirst(readInterrupted, fd)) return -1;
  return next(fd, buffer, size);
}

// NOLINTNEXTLINE(readability-identifier-naming): the C library's name.
extern "C" ssize_t write(int fd, const void* buffer, size_t size) {
  static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (TheMode() == Mode::StdoutTakesNothing && fd == STDOUT_FILENO && size > 0) return 0;
  if (InterruptFirst(writeInterrupted, fd)) return -1;
  return next(fd, buffer, size);
}

// NOLINTNEXTLINE(readability-identifier-naming): the C library's name.
extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
  static const auto next = Next<int (*)(pollfd*, nfds_t, int)>("poll");
  if (TheMode() == Mode::InterruptOnce && !pollInterrupted) {
    pollInterrupted = true;
    errno = EINTR;
    return -1;
  }
  return next(fds, count, timeout);
}
