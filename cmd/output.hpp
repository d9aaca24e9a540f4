// Standard output, held in a buffer only while the tool computes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cmd {

// The owner calls Flush before anything that may wait (a read of the file or of standard input)
// and before anything goes to standard error, so a reader sees each piece as soon as a
// write per piece would have shown it. Failed writes are dropped without a word; a write to a
// closed pipe ends the process by SIGPIPE.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Append(std::string_view text);
  void Append(char byte);
  // The number in decimal, then LF.
  void AppendLine(std::int64_t number);
  void Flush();

 private:
  static constexpr std::size_t kCapacity = 64 * 1024;

  int fd_;
  std::size_t used_ = 0;
  char buffer_[kCapacity];
};

}  // namespace cmd
