#include "cmd/io/fd.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace cmd {

namespace {

// Callers look at errno for EAGAIN alone.
static_assert(EAGAIN == EWOULDBLOCK);

// Blocks until fd is ready for events, or has hung up or failed, which the call made next then
// tells.
Result<Done> WaitUntilReady(int fd, short events) {
  pollfd ready = {fd, events, 0};
  for (;;) {
    if (poll(&ready, 1, -1) >= 0) return Done{};
    if (errno != EINTR) return Error{errno};
  }
}

// What a failed call's errno asks for: the call again, after a wait for events where the
// descriptor is non-blocking, or the failure as it stands.
Result<Done> MayRetry(int fd, short events) {
  if (errno == EINTR) return Done{};
  if (errno == EAGAIN) return WaitUntilReady(fd, events);
  return Error{errno};
}

}  // namespace

void Fd::Close() {
  if (number_ >= 0) close(number_);
  number_ = -1;
}

Result<Fd> OpenReadOnly(const std::string& path) {
  if (path.find('\0') != std::string::npos) return Error{EINVAL};
  for (;;) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) return Fd(fd);
    if (errno != EINTR) return Error{errno};
  }
}

Result<std::size_t> Read(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = read(fd, buffer, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (const Result<Done> retry = MayRetry(fd, POLLIN); !retry.Ok()) return retry.Error();
  }
}

Result<Done> WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0) {
      // No error and no progress: the device takes no more.
      return Error{ENOSPC};
    } else if (const Result<Done> retry = MayRetry(fd, POLLOUT); !retry.Ok()) {
      return retry;
    }
  }
  return Done{};
}

Result<Done> SeekBack(int fd, std::size_t count) {
  if (lseek(fd, -static_cast<off_t>(count), SEEK_CUR) < 0) return Error{errno};
  return Done{};
}

Result<bool> IsRegularFile(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return Error{errno};
  return S_ISREG(status.st_mode);
}

}  // namespace cmd
