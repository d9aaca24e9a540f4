// File descriptors and the system calls the tool makes on them. Every call gives a Result
// (cmd/io/result.hpp): its value, or the error number it failed with. A call that a signal
// interrupts is made again, and a descriptor that a parent left non-blocking is waited on, so
// neither EINTR nor EAGAIN is ever a failure, an end or a short count.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "cmd/io/result.hpp"

namespace cmd {

// A descriptor the tool opened, closed once: by Close, or when it goes.
class Fd {
 public:
  explicit Fd(int number) : number_(number) {}
  Fd(Fd&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Fd& operator=(Fd&&) = delete;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Close(); }

  int Number() const { return number_; }
  // A failure to close is ignored: the descriptor was only read from, and nothing is lost.
  void Close();

 private:
  int number_;
};

// Opens path for reading only. A path that holds a NUL byte names no file the system could open:
// it fails with EINVAL rather than opening the shorter path before the NUL.
Result<Fd> OpenReadOnly(const std::string& path);

// As read(2): the count of bytes read, at least 1, or 0 at the end.
Result<std::size_t> Read(int fd, char* buffer, std::size_t size);

// Writes the whole text, in as many writes as it takes; what was written before a failure stays
// written. A write to a pipe whose reader has gone ends the process by SIGPIPE.
Result<Done> WriteAll(int fd, std::string_view text);

// Whether fd names a regular file, as fstat tells.
Result<bool> IsRegularFile(int fd);

// Moves fd's offset back by count bytes, so that the next read gives them again.
Result<Done> SeekBack(int fd, std::size_t count);

// A source of bytes with Read's contract: the input file, standard input, or a test's script.
// It may also throw, and its callers let that pass: the input file's source writes out the held
// output before each read (main.cpp), so a failed write comes through the line reader as a
// Failure, and an allocation anywhere as std::bad_alloc.
using ReadSome = std::function<Result<std::size_t>(char* buffer, std::size_t size)>;

}  // namespace cmd
