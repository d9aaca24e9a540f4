// The input file's descriptor, released once: at the end of the run, or when an exception
// leaves it.
#pragma once

#include <unistd.h>

namespace cmd {

class InputFile {
 public:
  explicit InputFile(int fd) : fd_(fd) {}
  ~InputFile() { Close(); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // A failure to close is ignored: everything the run needs has been read.
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

}  // namespace cmd
