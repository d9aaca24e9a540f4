// What code writes through an Output, captured in an in-memory file, for unit tests.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "cmd/write/output.hpp"

namespace testing_support {

// Calls write with an Output over an in-memory file, flushes it, and gives what was written.
template <typename Write>
std::string Captured(Write write) {
  const int fd = memfd_create("captured", 0);
  if (fd < 0) throw std::runtime_error("memfd_create failed");
  {
    cmd::Output out(fd, "captured");
    write(out);
    out.Flush();
  }
  std::string written(static_cast<std::size_t>(lseek(fd, 0, SEEK_CUR)), '\0');
  const ssize_t count = pread(fd, written.data(), written.size(), 0);
  close(fd);
  if (count != static_cast<ssize_t>(written.size())) throw std::runtime_error("pread failed");
  return written;
}

}  // namespace testing_support
