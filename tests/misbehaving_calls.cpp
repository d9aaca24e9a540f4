// Loaded into the tool with LD_PRELOAD, so that its system calls do what they may but seldom do.
// STRUCTFIELDS_MISBEHAVE=interrupt-once fails the first read and the first write on each
// descriptor, and the first poll, with EINTR, as a signal would make them. strace's fault
// injection cannot do this: it fails the dynamic loader's reads too, which are not made again.
// It uses nothing of the C++ runtime, of which the tool may hold a copy of its own.
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

enum class Mode { Unknown, None, InterruptOnce };

Mode mode = Mode::Unknown;

Mode TheMode() {
  if (mode == Mode::Unknown) {
    const char* name = std::getenv("STRUCTFIELDS_MISBEHAVE");
    mode = name != nullptr && std::strcmp(name, "interrupt-once") == 0 ? Mode::InterruptOnce
                                                                       : Mode::None;
  }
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
Function Next(Function& next, const char* name) {
  if (next == nullptr) next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
  return next;
}

ssize_t (*nextRead)(int, void*, size_t) = nullptr;
ssize_t (*nextWrite)(int, const void*, size_t) = nullptr;
int (*nextPoll)(pollfd*, nfds_t, int) = nullptr;

}  // namespace

// NOLINTBEGIN(readability-identifier-naming): the C library's names.
extern "C" {

ssize_t read(int fd, void* buffer, size_t size) {
  if (InterruptFirst(readInterrupted, fd)) return -1;
  return Next(nextRead, "read")(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
  if (InterruptFirst(writeInterrupted, fd)) return -1;
  return Next(nextWrite, "write")(fd, buffer, size);
}

int poll(pollfd* fds, nfds_t count, int timeout) {
  if (TheMode() == Mode::InterruptOnce && !pollInterrupted) {
    pollInterrupted = true;
    errno = EINTR;
    return -1;
  }
  return Next(nextPoll, "poll")(fds, count, timeout);
}

}  // extern "C"
// NOLINTEND(readability-identifier-naming)
