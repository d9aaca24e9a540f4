// Standard output, held in a buffer only while the tool computes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cmd/io/result.hpp"
#include "utils/copy_bytes.hpp"

namespace cmd {

// The owner calls Flush before anything that may wait (a read of the file or of standard input),
// so a reader sees each piece as soon as a write per piece would have shown it. A failed write
// ends the run: Flush, whether the owner's or the one a full buffer makes, throws a Failure
// ("write NAME: reason") and drops what was held. A write to a closed pipe ends the process by
// SIGPIPE.
class Output {
 public:
  // name is how a failure report calls the descriptor: "/dev/stdout".
  Output(int fd, std::string_view name) : fd_(fd), name_(name) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Inline: the scan appends to the output for every line it examines. A text that would fill
  // the buffer, and any text before the buffer is taken, goes the slow way.
  void Append(std::string_view text) {
    if (capacity_ - used_ <= text.size()) return AppendInPieces(text);
    utils::CopyBytes(buffer_.get() + used_, text);
    used_ += text.size();
  }
  void Append(char byte) { Append(std::string_view(&byte, 1)); }
  // Gives write room for at least most bytes, which may write past what it keeps; it gives the
  // end of what it keeps. most is at most the buffer's size.
  template <typename Write>
  void AppendWritten(std::size_t most, Write write) {
    if (capacity_ - used_ < most) MakeRoom();
    used_ = static_cast<std::size_t>(write(buffer_.get() + used_) - buffer_.get());
  }
  void Flush();
  // Writes what is held, or gives the error of the write that failed; for a report, which
  // already has a failure to tell. What was held is dropped either way.
  Result<Done> WriteHeld();

 private:
  static constexpr std::size_t kCapacity = std::size_t{64} * 1024;

  void AppendInPieces(std::string_view text);
  // Takes the buffer, or empties it.
  void MakeRoom();
  void ThrowIfFailed(const Result<Done>& written) const;

  int fd_;
  std::string name_;
  // Taken at the first append rather than here, so that making an Output cannot fail: a report
  // needs one, even when memory ran out at the start.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

}  // namespace cmd
