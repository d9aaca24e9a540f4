// The line reader over the input file: LF-ended lines as views into one bounded buffer.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cmd {

// A line ends at LF; one CR before the LF, or at the end of a last line without LF, is dropped.
// The buffer starts at kInitialCapacity bytes and doubles up to kMaxCapacity; a line and its
// LF must fit in it. The first failure ends the reading and is kept for the caller to report.
class LineReader {
 public:
  static constexpr std::size_t kInitialCapacity = 4096;
  static constexpr std::size_t kMaxCapacity = 65536;

  // As read(2): the count of bytes read, 0 at the end, -1 with errno set on failure.
  using ReadSome = std::function<ssize_t(char* buffer, std::size_t size)>;

  explicit LineReader(ReadSome readSome);

  // The next line, valid until the next call; nothing once the reading has ended.
  // Inline for a line already in the buffer: the scan asks for every line of the file.
  std::optional<std::string_view> Next() {
    if (const std::optional<std::string_view> line = TakeBufferedLine()) return line;
    return NextAfterFill();
  }

  // Passes over the whole lines in the buffer whose LF stands before offset `before` in the
  // file, as if Next had given them, and gives how many. Reads nothing from the file.
  std::size_t SkipLinesBefore(std::uint64_t before);

  // The offset in the file of the line that Next gives next.
  std::uint64_t Offset() const { return bufferOffset_ + start_; }
  // The bytes read ahead of that line: what the buffer holds from Offset() on.
  std::string_view Ahead() const { return {buffer_.data() + start_, end_ - start_}; }

  // The description of the failure that ended the reading, if one did.
  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  // The next line whose LF the buffer holds, if it holds one.
  std::optional<std::string_view> TakeBufferedLine() {
    const void* lf = std::memchr(buffer_.data() + start_, '\n', end_ - start_);
    if (lf == nullptr) return std::nullopt;
    return TakeLine(static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data()));
  }
  // The line up to end, and the LF there if there is one.
  std::string_view TakeLine(std::size_t end) {
    std::string_view line(buffer_.data() + start_, end - start_);
    start_ = end < end_ ? end + 1 : end;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  std::optional<std::string_view> NextAfterFill();
  void Fill();

  ReadSome readSome_;
  std::vector<char> buffer_;
  // The offset in the file of the buffer's first byte.
  std::uint64_t bufferOffset_ = 0;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::optional<std::string> failure_;
};

}  // namespace cmd
