// The line reader over the input file: LF-ended lines as views into one bounded buffer.
#pragma once

#include <sys/types.h>

#include <cstddef>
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
  std::optional<std::string_view> Next();

  // The description of the failure that ended the reading, if one did.
  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  std::string_view TakeLine(std::size_t end, std::size_t next);
  void Fill();

  ReadSome readSome_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::optional<std::string> failure_;
};

}  // namespace cmd
