// Standard output, held in a buffer only while the tool computes.
#pragma once

#include <cstddef>
#include <cstring>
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

  // Inline: the scan appends to the output for every line it examines.
  void Append(std::string_view text) {
    if (text.size() > kCapacity - used_) return AppendInPieces(text);
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void Append(char byte) { Append(std::string_view(&byte, 1)); }
  void Flush();

 private:
  static constexpr std::size_t kCapacity = std::size_t{64} * 1024;

  void AppendInPieces(std::string_view text);

  int fd_;
  std::size_t used_ = 0;
  char buffer_[kCapacity];
};

}  // namespace cmd
